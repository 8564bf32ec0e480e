#pragma once

#include <QLockFile>

#include <memory>

// Holds the lock file in the base folder that marks a running instance. Null when
// another instance holds it; the lock goes with the returned object.
std::unique_ptr<QLockFile> LockSingleInstance();
