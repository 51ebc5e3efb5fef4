// The local store kept in memory (the driven web page's, which starts empty), with failures that tests can switch
// on. Nothing else writes it, so a save simply replaces the store: what it holds is what this instance last loaded
// or saved, with its changes.
#pragma once

#include "platform/Store.h"

#include <map>
#include <optional>
#include <string>

namespace sc {

class MemoryStore final : public Store {
public:
    Result<StoreData> load(std::string const& store_name) override;
    ErrorOr save(std::string const& store_name, StoreData const& data) override;

    // While set, every load (or save) fails with this message.
    void set_load_error(std::optional<std::string> message) { m_load_error = std::move(message); }
    void set_save_error(std::optional<std::string> message) { m_save_error = std::move(message); }

private:
    std::map<std::string, StoreData> m_stores;
    std::optional<std::string> m_load_error;
    std::optional<std::string> m_save_error;
};

}
