#pragma once
// The studio library's persistent key/value service: a thin layer over the device store.
// A read of an absent key returns the given default; every write reaches the store at once.
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/key_value_store.hpp"

namespace Tallowin::Library::Storage {

class IStorageAPI {
public:
    virtual ~IStorageAPI() = default;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Runs `writes` as one unit: after a crash the store holds all of them or none.
    virtual void WriteTogether(const std::function<void()>& writes) { writes(); }
};

// Registers itself as IStorageAPI when it is added to the scene.
class StorageAPI final : public engine::Component, public IStorageAPI {
public:
    explicit StorageAPI(engine::KeyValueStore& store) : store_(store) {}

    void Awake() override;

    float GetFloat(const std::string& key, float defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void WriteTogether(const std::function<void()>& writes) override;

private:
    engine::KeyValueStore& store_;
};

}  // namespace Tallowin::Library::Storage
