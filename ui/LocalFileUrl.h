#pragma once
// File URLs, as drags and some file managers' command lines carry them.

#include <QByteArray>
#include <optional>
#include <string>

// The path a file URL of this machine names, as the exact bytes its percent-encoding carries: a
// name that is not valid UTF-8 must still name the same file. Nothing for any other URL.
std::optional<std::string> LocalFilePath(const QByteArray& encodedUrl);
