// The checks across the content's files, once all are read: every symbol used is defined, names on the root do not
// clash, the catalogues agree, no clip contains itself, and no clip or frame makes more objects than allowed.
#include "ContentLoader.h"

#include <algorithm>
#include <functional>

namespace sc::content {

ErrorOr Loader::check_references() const
{
    for (auto const& r : m_references)
        if (!m_content.library->symbol(r.symbol))
            return fail(r.where, "uses the symbol '" + r.symbol + "', which no file defines");
    // Placements of the root that share a name must not overlap, so a name means one object on a frame.
    std::map<std::string, std::vector<std::pair<int, int>>> spans;
    for (size_t i = 0; i < m_root->placements.size(); ++i) {
        auto const& p = m_root->placements[i];
        if (p.name.empty())
            continue;
        for (auto const& [a, b] : spans[p.name]) {
            if (p.first <= b && a <= p.last) {
                auto const* s = m_root->scene_of(p.first);
                return fail(m_root_placement_files[i] + " scene '" + (s ? s->name : "?") + "' frame " + std::to_string(std::max(a, p.first) - (s ? s->first_frame - 1 : 0)),
                    "two objects named '" + p.name + "'");
            }
        }
        spans[p.name].push_back({ p.first, p.last });
    }
    return Empty {};
}

// Every catalogue holds the same keys, and every keyed text names one of them.
ErrorOr Loader::check_messages() const
{
    auto file_of = [this](std::string const& language) {
        auto it = m_catalogue_files.find(language);
        return it == m_catalogue_files.end() ? std::string() : it->second;
    };
    auto const& catalogues = m_content.library->catalogues();
    for (auto const& [name, def] : m_content.library->symbols()) {
        if (def.kind != SymbolDef::Kind::Text || def.text.key.empty())
            continue;
        if (catalogues.empty())
            return fail(def.source, "names the message '" + def.text.key + "', but the content has no catalogue");
        for (auto const& [language, catalogue] : catalogues)
            if (!catalogue.find(def.text.key))
                return fail(def.source, "names the message '" + def.text.key + "', which " + file_of(language) + " lacks");
    }
    for (auto const& [language, catalogue] : catalogues)
        for (auto const& [other_language, other] : catalogues)
            for (auto const& [key, text] : catalogue.messages)
                if (!other.find(key))
                    return fail(file_of(other_language), "lacks the message '" + key + "' that " + file_of(language) + " has");
    return Empty {};
}

// A clip that places itself, directly or through others, would be built without end.
ErrorOr Loader::check_cycles() const
{
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> chain;
    std::function<ErrorOr(std::string const&)> visit = [&](std::string const& name) -> ErrorOr {
        auto const* def = m_content.library->symbol(name);
        if (!def || def->kind != SymbolDef::Kind::Clip || !def->timeline)
            return Empty {};
        auto& mark = marks[name];
        if (mark == Mark::Done)
            return Empty {};
        if (mark == Mark::Open) {
            std::string path;
            auto from = std::find(chain.begin(), chain.end(), name);
            for (auto it = from; it != chain.end(); ++it)
                path += "'" + *it + "' -> ";
            return fail(m_content.library->symbol(*from)->source, "contains itself (" + path + "'" + name + "')");
        }
        if (chain.size() >= max_nesting)
            return fail(def->source, "clips nested more than " + std::to_string(max_nesting) + " deep");
        mark = Mark::Open;
        chain.push_back(name);
        for (auto const& p : def->timeline->placements)
            TRY(visit(p.symbol));
        chain.pop_back();
        marks[name] = Mark::Done;
        return Empty {};
    };
    for (auto const& [name, def] : m_content.library->symbols())
        TRY(visit(name));
    return Empty {};
}

// How many objects an instance of each clip makes at once (itself, and on its fullest frame all it places,
// with what they make in turn), and the same for a frame of the root: a few kilobytes of content must not
// make millions of objects. Runs after check_cycles, so the recursion is bounded by the nesting limit.
ErrorOr Loader::check_object_counts() const
{
    std::map<std::string, uint64_t> made;
    // The most objects alive on one frame of a timeline, and the first frame that has them.
    std::function<Result<std::pair<uint64_t, int>>(TimelineDef const&)> fullest_frame;
    auto objects_of = [&](std::string const& name) -> Result<uint64_t> {
        auto const* def = m_content.library->symbol(name);
        if (!def || def->kind != SymbolDef::Kind::Clip || !def->timeline)
            return uint64_t { 1 };
        if (auto it = made.find(name); it != made.end())
            return it->second;
        uint64_t count = std::min(max_objects + 1, 1 + TRY(fullest_frame(*def->timeline)).first);
        if (count > max_objects)
            return fail(def->source, "makes more than " + std::to_string(max_objects) + " objects at once");
        made[name] = count;
        return count;
    };
    fullest_frame = [&](TimelineDef const& t) -> Result<std::pair<uint64_t, int>> {
        std::map<int, int64_t> changes;
        for (auto const& p : t.placements) {
            auto count = static_cast<int64_t>(TRY(objects_of(p.symbol)));
            changes[p.first] += count;
            changes[p.last + 1] -= count;
        }
        // Each count is at most max_objects + 1, so no sum of a file's placements comes near the type's limit.
        int64_t now = 0, most = 0;
        int at = 1;
        for (auto const& [frame, change] : changes) {
            now += change;
            if (now > most) {
                most = now;
                at = frame;
            }
        }
        return std::pair { static_cast<uint64_t>(most), at };
    };
    for (auto const& [name, def] : m_content.library->symbols())
        TRY(objects_of(name));
    auto [count, frame] = TRY(fullest_frame(*m_root));
    if (count > max_objects) {
        auto const* scene = m_root->scene_of(frame);
        return fail("manifest.json" + (scene ? " scene '" + scene->name + "' frame " + std::to_string(frame - scene->first_frame + 1) : std::string()),
            "makes more than " + std::to_string(max_objects) + " objects at once");
    }
    return Empty {};
}

}
