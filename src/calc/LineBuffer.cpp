// The line buffer of pelik-calc's output.
#include "calc/LineBuffer.h"

#include <charconv>
#include <cstring>

#include "calc/StandardOutput.h"

char* FormatDouble(double value, char* to) {
    // to_chars with a precision and the general format is defined as printf's %.*g in the C
    // locale, inf and nan spelt alike, at a fraction of printf's cost; 17 digits fit the
    // buffer with its sign, point and exponent.
    return std::to_chars(to, to + kDoubleTextSize, value, std::chars_format::general, 17).ptr;
}

LineBuffer::LineBuffer(std::FILE* out, std::size_t flushAt) : out_(out), flushAt_(flushAt) {
    text_.reserve(flushAt_ + 4096);
}

void LineBuffer::Text(const char* text, std::size_t size) {
    text_.append(text, strnlen(text, size));
}

void LineBuffer::Text(const char* text) {
    text_.append(text);
}

void LineBuffer::Integer(int64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, static_cast<std::size_t>(end - digits));
}

void LineBuffer::Double(double value) {
    char digits[kDoubleTextSize];
    const char* end = FormatDouble(value, digits);
    text_.append(digits, static_cast<std::size_t>(end - digits));
}

bool LineBuffer::EndLine() {
    text_.push_back('\n');
    return text_.size() <= flushAt_ || Flush();
}

bool LineBuffer::Flush() {
    if (failed_) return false;
    if (!text_.empty()) {
        // One fwrite of a block larger than the stream's own buffer goes to write() directly.
        std::fwrite(text_.data(), 1, text_.size(), out_);
        text_.clear();
    }
    failed_ = !OutputStillWorks(out_);
    return !failed_;
}
