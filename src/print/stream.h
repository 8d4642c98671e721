// A print job's byte stream: the printer's file, or a string in tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace print {

struct PrintStream {
    std::FILE* file = nullptr;       // the fallback file
    std::string* capture = nullptr;  // tests collect the bytes here instead
    // The spooler's pipe, never written in a way that blocks: the bytes
    // gather in pending, and send passes them on, waiting while the spooler
    // takes none, up to its limit or an Esc.
    int descriptor = -1;
    std::string pending{};
    void (*send)(PrintStream&) = nullptr;
    bool failed = false;
    bool cancelled = false;  // Esc (or the end of the session) ended the job
    int error = 0;           // errno of the first write that failed
    std::string reason{};    // why the job failed when no errno says it
};

// A write or flush of stream failed with errno error: the first one is kept.
void note_print_failure(PrintStream& stream, int error);

void print_text(PrintStream& stream, std::string_view text);
void print_format(PrintStream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace print
