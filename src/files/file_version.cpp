#include "files/file_version.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "files/file_access.h"

namespace files {

namespace {

constexpr std::uint64_t HASH_PRIME = 1099511628211ULL;

// Every file of this session, by its resolved name: a save over a file
// retrieved earlier, with another one retrieved or saved since, still asks.
std::map<std::string, FileVersion> remembered;

void take_status(const struct stat& st, FileVersion& version) {
    version.device = st.st_dev;
    version.inode = st.st_ino;
    version.size = st.st_size;
    version.modified = st.st_mtim;
}

}  // namespace

// The result depends on byte order but not on how the bytes are split into calls, so the
// gradesheet writer's small pieces and the 8192-byte reads here give equal hashes for equal
// content.
void add_to_content_hash(std::uint64_t& hash, const void* bytes, std::size_t count) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ byte[i]) * HASH_PRIME;
}

std::string resolved_file_name(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    // weakly_canonical accepts a path whose last parts do not exist yet; on an error the name is
    // only made absolute and tidied, with links left unresolved.
    return error ? std::filesystem::absolute(path, error).lexically_normal().string() : resolved.string();
}

FileResult<ReadOutcome> version_of_open_file(std::FILE* file, const std::string& path, FileVersion& version) {
    struct stat st {};
    if (::fstat(fileno(file), &st) != 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return system_failure(ReadOutcome::CANNOT_READ);
    version.path = resolved_file_name(path);
    take_status(st, version);
    version.content_hash = CONTENT_HASH_START;
    char buffer[8192];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) add_to_content_hash(version.content_hash, buffer, count);
    if (std::ferror(file) != 0) return system_failure(ReadOutcome::CANNOT_READ);
    return {ReadOutcome::READ, ""};
}

void remember_file_version(const FileVersion& version) {
    if (!version.path.empty()) remembered[version.path] = version;
}

void forget_file_version() { remembered.clear(); }

bool file_version_remembered() { return !remembered.empty(); }

const FileVersion* remembered_version(const std::string& path) {
    auto known = remembered.find(resolved_file_name(path));
    return known == remembered.end() ? nullptr : &known->second;
}

bool changed_by_another_program(const std::string& path) {
    auto known = remembered.find(resolved_file_name(path));
    if (known == remembered.end()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // The bytes decide, always: a copy that kept the size and the time (cp
    // -p, a restore) is a change, a touch or the same bytes put back is
    // none. A file that can no longer be read cannot be shown to be the same.
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) return true;
    FileVersion now;
    bool read = version_of_open_file(file, path, now) == ReadOutcome::READ;
    std::fclose(file);
    return !read || now.size != known->second.size || now.content_hash != known->second.content_hash;
}

}  // namespace files
