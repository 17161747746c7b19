#include "engine/object.hpp"

namespace engine {
namespace {

int NextInstanceId() {
    static int next = 0;
    return ++next;
}

}  // namespace

Object::Object() : instanceId_(NextInstanceId()), alive_(std::make_shared<const char>('\0')) {}

Object::~Object() = default;

}  // namespace engine
