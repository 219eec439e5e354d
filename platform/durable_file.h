#pragma once
// Files written so that a crash or a power failure leaves either the old or the new one, the
// same on Linux and Windows (whose C library knows neither fsync nor fopen's "x").
#include <cstdio>
#include <filesystem>

namespace oxr {

// Opens a new file for writing in binary. Fails (nullptr, errno EEXIST) when a file of that
// name is already there, so it never takes over a file another writer has open; errno tells
// the reason of any other failure.
std::FILE* create_new_file(const std::filesystem::path& path);

// The stream's buffer and the system's cache of the file on the disk. False with errno set.
bool flush_to_disk(std::FILE* file);

// A name created, replaced or removed in folder reaches the disk only with the folder on
// POSIX systems; NTFS journals its names itself, so there it does nothing.
void sync_folder(const std::filesystem::path& folder);

}  // namespace oxr
