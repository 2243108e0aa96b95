#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Root of every failure the engine and the layers above it throw to their callers.
// Programmer errors throw one of these; bad content is logged and gives none instead.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A lookup of a key that is not there.
class MissingKey : public Failure {
public:
    using Failure::Failure;
};

// An object that is none or destroyed: a dead handle, a delegate whose receiver is gone, an absent target.
class MissingObject : public Failure {
public:
    using Failure::Failure;
};

// An argument outside what the operation accepts.
class InvalidArgument : public Failure {
public:
    using Failure::Failure;
};

// An index outside its container.
class IndexOutOfRange : public Failure {
public:
    using Failure::Failure;
};

// An operation called in a state that does not allow it.
class Usage : public Failure {
public:
    using Failure::Failure;
};

// A boxed or registered value read as a type it is not.
class InvalidCast : public Failure {
public:
    using Failure::Failure;
};

}  // namespace engine
