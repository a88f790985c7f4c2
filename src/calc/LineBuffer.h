// The lines pelik-calc prints, gathered in one large buffer and handed to the output in few
// writes: a whole catalogue's positions are some megabytes, and writing them line by line
// through formatted printing would cost more than computing them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class LineBuffer {
  public:
    // Lines for `out`; the buffer is written out whenever it holds more than `flushAt` bytes
    // at the end of a line, and by Flush.
    explicit LineBuffer(std::FILE* out, std::size_t flushAt = kDefaultFlushAt);

    // One field and the tab after it. Text is taken up to its NUL or `size` characters.
    void Text(const char* text, std::size_t size);
    void Text(const char* text);
    void Integer(int64_t value);
    // 17 significant digits, character for character what printf's "%.17g" gives, so that
    // every double reads back exactly.
    void Double(double value);

    void Tab() { text_.push_back('\t'); }
    // Ends the line. False once the output failed: nothing more should be added then.
    bool EndLine();

    // Writes what is gathered. False when the output failed (StandardOutput.h keeps why).
    bool Flush();

  private:
    static constexpr std::size_t kDefaultFlushAt = 8u << 20; // bytes

    std::FILE* out_;
    std::size_t flushAt_;
    std::string text_;
    bool failed_ = false;
};

// The characters of `value` with 17 significant digits as printf's "%.17g" writes them, into
// `to` (room for kDoubleTextSize); returns their end.
constexpr int kDoubleTextSize = 32;
char* FormatDouble(double value, char* to);
