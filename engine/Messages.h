// Message catalogues: the texts a person reads, by key, in one language, with that language's direction.
#pragma once

#include "TextField.h"

#include <map>
#include <string>

namespace sc {

struct MessageCatalogue {
    std::string language; // "ar", "en", ...
    TextDirection direction { TextDirection::LeftToRight };
    std::map<std::string, std::string> messages;

    std::string const* find(std::string const& key) const
    {
        auto it = messages.find(key);
        return it == messages.end() ? nullptr : &it->second;
    }
};

}
