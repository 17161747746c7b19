/*
 * Checks a static registry that maps a type to one service pointer. Services are added under an
 * interface type, sometimes by a component in its own Awake, and looked up by that same type. A
 * failed lookup throws, which LookupFailure turns into text for comparison. The registry outlives
 * a single test, so the fixture clears it on both sides.
 */
#include "library/services/service_locator.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace {

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::DI::ServiceNotAvailable;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter final : public IGreeter {
public:
    explicit Greeter(std::string word) : word_(std::move(word)) {}
    std::string Greet() const override { return word_; }

private:
    std::string word_;
};

class GreeterComponent final : public engine::Component, public IGreeter {
public:
    // The explicit template argument makes IGreeter the key. Deducing it from this would register
    // the component under its own class, and interface lookups would fail.
    void Awake() override { ServiceLocator::Add<IGreeter>(this); }
    std::string Greet() const override { return "component"; }
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    ServiceLocatorTest() { ServiceLocator::ResetForTests(); }
    ~ServiceLocatorTest() override { ServiceLocator::ResetForTests(); }
};

// What() of the failure, or "" when the lookup succeeds.
template <class T>
std::string LookupFailure() {
    // The returned reference is dropped, as only success or failure matters here. Other exception
    // types pass through and fail the test.
    try {
        ServiceLocator::Get<T>();
    } catch (const ServiceNotAvailable& error) {
        return error.what();
    }
    return "";
}

TEST_F(ServiceLocatorTest, ASecondRegistrationReplacesTheFirstWithOneWarning) {
    Greeter first("first");
    Greeter second("second");
    engine::LogCapture log;
    ServiceLocator::Add<IGreeter>(&first);
    // A first registration must be silent, so the single line counted later belongs to the
    // replacement.
    EXPECT_TRUE(log.Lines().empty());
    ServiceLocator::Add<IGreeter>(&second);
    EXPECT_EQ(ServiceLocator::Get<IGreeter>().Greet(), "second");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "Service already exists in dictionary, replacing with the new value");
}

TEST_F(ServiceLocatorTest, OnlyTheRequestedTypeFindsAService) {
    Greeter greeter("hello");
    EXPECT_EQ(LookupFailure<IGreeter>(), "Service not available.");
    ServiceLocator::Add<IGreeter>(&greeter);
    EXPECT_EQ(ServiceLocator::Get<IGreeter>().Greet(), "hello");
    // Registered under its interface, the concrete class is not found.
    EXPECT_EQ(LookupFailure<Greeter>(), "Service not available.");
}

TEST_F(ServiceLocatorTest, ANullOrDestroyedServiceIsNotAvailable) {
    // Adding null is accepted without an exception; the failure shows only at lookup.
    ServiceLocator::Add<IGreeter>(nullptr);
    EXPECT_EQ(LookupFailure<IGreeter>(), "Service not available.");

    engine::Scene scene;
    auto& node = scene.CreateNode("services");
    node.AddComponent<GreeterComponent>();
    EXPECT_EQ(ServiceLocator::Get<IGreeter>().Greet(), "component");
    // The component has no code to withdraw its registration, so the registry itself must notice
    // that the object is gone.
    scene.DestroyImmediate(node);
    EXPECT_EQ(LookupFailure<IGreeter>(), "Service not available.");
}

}  // namespace
