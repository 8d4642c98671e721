#include "files/file_version.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/file_access.h"

namespace files {

namespace {

constexpr std::uint64_t HASH_PRIME = 1099511628211ULL;

FileVersion remembered;

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

void take_status(const struct stat& st, FileVersion& version) {
    version.device = st.st_dev;
    version.inode = st.st_ino;
    version.size = st.st_size;
    version.modified = st.st_mtim;
}

bool same_status(const FileVersion& a, const FileVersion& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && same_time(a.modified, b.modified);
}

}  // namespace

void add_to_content_hash(std::uint64_t& hash, const void* bytes, std::size_t count) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ byte[i]) * HASH_PRIME;
}

std::string resolved_file_name(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path, error).lexically_normal().string() : resolved.string();
}

bool version_of_open_file(std::FILE* file, const std::string& path, FileVersion& version) {
    struct stat st {};
    if (::fstat(fileno(file), &st) != 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
    version.path = resolved_file_name(path);
    take_status(st, version);
    version.content_hash = CONTENT_HASH_START;
    char buffer[8192];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) add_to_content_hash(version.content_hash, buffer, count);
    return std::ferror(file) == 0;
}

void remember_file_version(const FileVersion& version) { remembered = version; }

void forget_file_version() { remembered = FileVersion{}; }

bool file_version_remembered() { return !remembered.path.empty(); }

bool changed_by_another_program(const std::string& path) {
    if (remembered.path.empty() || resolved_file_name(path) != remembered.path) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    FileVersion now;
    take_status(st, now);
    if (same_status(now, remembered)) return false;
    // Touched, or copied back unchanged: the bytes decide. A file that can
    // no longer be read cannot be shown to be the same.
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) return true;
    bool read = version_of_open_file(file, path, now);
    std::fclose(file);
    return !read || now.size != remembered.size || now.content_hash != remembered.content_hash;
}

}  // namespace files
