/*
 * Passes the text of a print job to whichever targets its stream has: a capture string, the pipe's
 * pending buffer or a file. Formatted text is built whole first and takes the same path.
 */
#include "print/stream.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace print {

void note_print_failure(PrintStream& stream, int error) {
    if (!job_failed(stream)) stream.job = {PrinterOutcome::NOT_READY, error != 0 ? std::strerror(error) : ""};
}

namespace {
constexpr std::size_t PIPE_CHUNK = 4096;
}

void print_text(PrintStream& stream, std::string_view text) {
    if (stream.capture != nullptr) stream.capture->append(text);
    if (stream.descriptor >= 0 && !job_failed(stream)) {
        stream.pending.append(text);
        // A rest below 4096 bytes stays in pending until flush_printer or close_printer sends it.
        if (stream.pending.size() >= PIPE_CHUNK && stream.send != nullptr) stream.send(stream);
    }
    if (stream.file != nullptr && std::fwrite(text.data(), 1, text.size(), stream.file) != text.size())
        note_print_failure(stream, errno);
}

void print_format(PrintStream& stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measuring uses up copy, which leaves args fresh for the real pass.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        print_text(stream, std::string_view(text.data(), static_cast<std::size_t>(length)));
    }
    va_end(args);
}

}  // namespace print
