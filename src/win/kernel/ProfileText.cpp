// Reading and editing the profile's INI text line by line.
#include "win/kernel/ProfileText.h"

#include <strings.h>

#include <cstring>

namespace {

struct Line {
    std::string text; // without its line end
    std::string end;  // "\n", "\r\n" or "" (the last line without one)
};

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) {
            lines.push_back(Line{text.substr(at), ""});
            break;
        }
        size_t stop = (nl > at && text[nl - 1] == '\r') ? nl - 1 : nl;
        lines.push_back(Line{text.substr(at, stop - at), text.substr(stop, nl + 1 - stop)});
        at = nl + 1;
    }
    return lines;
}

std::string Join(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& l : lines)
        out += l.text + l.end;
    return out;
}

// A CR counts as a blank: a last line without its LF keeps the CR of its CR LF, which is no
// part of its value.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// `a` comes from the file, trimmed; `b` from the caller, who may have written blanks around it
// as the file may: the written line reads back under the same name.
bool SameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), Trim(b).c_str()) == 0;
}

// The section a line opens, if it is a section header.
bool SectionOf(const std::string& line, std::string* name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

bool IsComment(const std::string& t) {
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

bool KeyOf(const std::string& line, std::string* key, std::string* value) {
    std::string t = Trim(line);
    if (t.empty() || IsComment(t) || t[0] == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(t.substr(0, eq));
    std::string v = Trim(t.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    *value = v;
    return !key->empty();
}

struct Entry {
    std::string key;
    std::string value;
};

// The keys and values of every section named `section`, in the order of the file.
std::vector<Entry> SectionEntries(const std::string& text, const char* section) {
    std::vector<Entry> entries;
    bool inSection = false;
    std::string name, k, v;
    for (const Line& l : SplitLines(text)) {
        if (SectionOf(l.text, &name)) {
            inSection = SameName(name, section);
            continue;
        }
        if (inSection && KeyOf(l.text, &k, &v)) entries.push_back(Entry{k, v});
    }
    return entries;
}

} // namespace

bool ProfileFind(const std::string& text, const char* section, const char* key,
                 std::string* value) {
    if (!section || !key) return false;
    for (const Entry& entry : SectionEntries(text, section)) {
        if (SameName(entry.key, key)) {
            *value = entry.value;
            return true;
        }
    }
    return false;
}

std::vector<std::string> ProfileKeys(const std::string& text, const char* section) {
    std::vector<std::string> keys;
    if (!section) return keys;
    for (const Entry& entry : SectionEntries(text, section))
        keys.push_back(entry.key);
    return keys;
}

std::string ProfileEdit(const std::string& text, const char* section, const char* key,
                        const char* value) {
    std::vector<Line> lines = SplitLines(text);
    std::string newline = "\n";
    for (const Line& l : lines)
        if (!l.end.empty()) {
            newline = l.end;
            break;
        }
    std::vector<Line> out;
    bool inSection = false, sectionSeen = false, done = false;
    size_t insertAt = 0; // after the section's last key line
    std::string name, k, v;
    for (const Line& l : lines) {
        if (SectionOf(l.text, &name)) {
            inSection = SameName(name, section);
            if (inSection) {
                sectionSeen = true;
                if (!key) continue; // the header of a section being deleted
                out.push_back(l);
                insertAt = out.size();
                continue;
            }
            out.push_back(l);
            continue;
        }
        if (inSection && !key) continue; // every line of a section being deleted
        if (inSection && !done && KeyOf(l.text, &k, &v) && SameName(k, key)) {
            done = true;
            if (value) out.push_back(Line{k + "=" + value, l.end});
            insertAt = out.size();
            continue;
        }
        out.push_back(l);
        if (inSection && KeyOf(l.text, &k, &v)) insertAt = out.size();
    }
    if (!key || !value || done) return Join(out);
    if (!out.empty() && out.back().end.empty()) out.back().end = newline;
    Line entry{std::string(key) + "=" + value, newline};
    if (sectionSeen) {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    } else {
        if (!out.empty() && !Trim(out.back().text).empty()) out.push_back(Line{"", newline});
        out.push_back(Line{std::string("[") + section + "]", newline});
        out.push_back(entry);
    }
    return Join(out);
}

bool ProfileWritable(const char* section, const char* key, const char* value) {
    auto clean = [](const char* s) { return !s || std::strpbrk(s, "\r\n") == nullptr; };
    if (!section || section[0] == '\0' || !clean(section) || std::strchr(section, ']'))
        return false;
    if (!clean(key) || !clean(value)) return false;
    if (key) {
        std::string k = Trim(key);
        if (k.empty() || k.find('=') != std::string::npos || k[0] == '[' || IsComment(k))
            return false;
    }
    return true;
}
