// A print job's byte stream: the printer's file, or a string in tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace print {

struct PrintStream {
    std::FILE* file = nullptr;       // the spooler pipe or the fallback file
    std::string* capture = nullptr;  // tests collect the bytes here instead
    bool failed = false;
    int error = 0;  // errno of the first write that failed
};

// A write or flush of stream failed with errno error: the first one is kept.
void note_print_failure(PrintStream& stream, int error);

void print_text(PrintStream& stream, std::string_view text);
void print_format(PrintStream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace print
