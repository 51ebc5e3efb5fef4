// The local store kept in memory.
#include "platform/headless/MemoryStore.h"

namespace sc {

// Keeps StoreData by store name in a map; load and save both check the name first, then the
// switched-on error, before they touch the map.
Result<StoreData> MemoryStore::load(std::string const& store_name)
{
    if (!is_valid_store_name(store_name))
        return Error { "invalid store name \"" + store_name + "\"" };
    if (m_load_error)
        return Error { *m_load_error };
    auto it = m_stores.find(store_name);
    // A store that was not saved yet loads as empty data, not as an error.
    if (it == m_stores.end())
        return StoreData {};
    return it->second;
}

ErrorOr MemoryStore::save(std::string const& store_name, StoreData const& data)
{
    if (!is_valid_store_name(store_name))
        return Error { "invalid store name \"" + store_name + "\"" };
    if (m_save_error)
        return Error { *m_save_error };
    m_stores[store_name] = data;
    return Empty {};
}

}
