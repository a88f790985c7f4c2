// The CSV reader: CelesTrak's FORMAT=csv. Start reading at ReadOmmCsv: the header line names
// the columns (in any order; columns the tracker has no use for are passed over), then each
// further line that is not blank is one record, its cells in the header's order.
//
// Cells follow RFC 4180: a cell may be quoted, a quote inside it doubled. No OMM value holds
// a line end, so a line end always ends the record: a quote left open at it is a record with
// broken quoting, and the next line is read as a record of its own.
#include <cstring>
#include <vector>

#include "model/omm/OmmReader.h"

namespace {

// One cell's text; a quoted cell with doubled quotes is unquoted into `scratch`.
struct Cell {
    const char* begin;
    size_t length;
};

enum class CellEnd : uint8_t { Comma, LineEnd, BadQuoting };

// A line ends in LF or CR LF; a CR on its own is a character of its cell.
bool IsLineEnd(const char* q, const char* end) {
    return *q == '\n' || (*q == '\r' && (q + 1 == end || q[1] == '\n'));
}

// Reads the cell at `*p` (within `end`), leaving `*p` after its comma or at its line end.
CellEnd ReadCell(const char** p, const char* end, std::string* scratch, Cell* cell) {
    const char* q = *p;
    if (q < end && *q == '"') {
        ++q;
        scratch->clear();
        for (;;) {
            if (q >= end || IsLineEnd(q, end)) {
                *p = q;
                return CellEnd::BadQuoting;
            }
            if (*q == '"') {
                if (q + 1 < end && q[1] == '"') {
                    scratch->push_back('"');
                    q += 2;
                    continue;
                }
                ++q;
                break;
            }
            scratch->push_back(*q++);
        }
        *cell = {scratch->data(), scratch->size()};
        // After the closing quote only the comma or the line end may follow.
        while (q < end && (*q == ' ' || *q == '\t'))
            ++q;
        if (q < end && *q != ',' && !IsLineEnd(q, end)) {
            *p = q;
            return CellEnd::BadQuoting;
        }
    } else {
        const char* begin = q;
        while (q < end && *q != ',' && !IsLineEnd(q, end)) {
            if (*q == '"') {
                *p = q;
                return CellEnd::BadQuoting;
            }
            ++q;
        }
        *cell = {begin, static_cast<size_t>(q - begin)};
    }
    if (q < end && *q == ',') {
        *p = q + 1;
        return CellEnd::Comma;
    }
    *p = q;
    return CellEnd::LineEnd;
}

// Moves `*p` past the rest of its line and its line end (LF or CR LF).
void SkipLine(const char** p, const char* end) {
    const char* q = *p;
    while (q < end && *q != '\n')
        ++q;
    *p = q < end ? q + 1 : end;
}

bool IsBlankLine(const char* p, const char* end) {
    for (; p < end && *p != '\n'; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r') return false;
    }
    return true;
}

// The header: the field of each column, OMM_OTHER for columns passed over.
bool ReadHeader(const char** p, const char* end, std::vector<OmmField>* columns) {
    std::string scratch;
    Cell cell;
    for (;;) {
        const CellEnd how = ReadCell(p, end, &scratch, &cell);
        if (how == CellEnd::BadQuoting) return false;
        const char* b = cell.begin;
        size_t n = cell.length;
        while (n > 0 && (*b == ' ' || *b == '\t')) {
            ++b;
            --n;
        }
        while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\t'))
            --n;
        columns->push_back(OmmFieldNamed(b, n));
        if (how == CellEnd::LineEnd) break;
    }
    SkipLine(p, end);
    return true;
}

} // namespace

void ReadOmmCsv(const std::string& text, OmmSink sink, void* context) {
    const char* start = text.data();
    const char* end = start + text.size();
    const char* p = start;
    if (text.size() >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
    while (p < end && IsBlankLine(p, end))
        SkipLine(&p, end);
    std::vector<OmmField> columns;
    if (!ReadHeader(&p, end, &columns)) return;
    std::string scratch;
    OmmElements record;
    while (p < end) {
        if (IsBlankLine(p, end)) {
            SkipLine(&p, end);
            continue;
        }
        OmmPlace place = {static_cast<size_t>(p - start), nullptr};
        StartOmmRecord(&record);
        size_t column = 0;
        for (;;) {
            Cell cell;
            const CellEnd how = ReadCell(&p, end, &scratch, &cell);
            if (how == CellEnd::BadQuoting) {
                place.problem = "quoting";
                break;
            }
            if (column < columns.size())
                StoreOmmField(&record, columns[column], cell.begin, cell.length);
            ++column;
            if (how == CellEnd::LineEnd) break;
        }
        SkipLine(&p, end);
        if (place.problem == nullptr) place.problem = OmmRecordProblem(&record);
        if (!sink(context, &record, &place)) return;
    }
}
