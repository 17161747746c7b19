/*
 * Numbers objects from one shared counter, starting at 1, and gives each object its own life
 * token.
 */
#include "engine/object.hpp"

namespace engine {
namespace {

int newestInstanceId = 0;

}  // namespace

Object::Object() : instanceId_(++newestInstanceId), alive_(std::make_shared<const char>('\0')) {}

int Object::NewestInstanceId() { return newestInstanceId; }

Object::~Object() = default;

}  // namespace engine
