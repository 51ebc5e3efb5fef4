// Resolving the driver's targets.
#include "app/driver/Paths.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace sc::app {

namespace {

// Finds the display object that a target names. resolve_path splits the target at slashes,
// first_step finds the starting object by field, class, index or name, and child_step then goes
// down one level for each further step. Only the first step may search the whole tree; later ones
// look at direct children.
DisplayObject* find_named(Container& c, std::string const& name)
{
    for (auto const& child : c.children())
        if (child->name() == name)
            return child.get();
    // A separate second pass, so that any child's own name wins over an earlier child's class
    // name.
    for (auto const& child : c.children())
        if (child->class_name() == name)
            return child.get();
    return nullptr;
}

DisplayObject* find_descendant(Container& c, std::string const& name, bool by_class)
{
    for (auto const& child : c.children()) {
        if (by_class ? child->class_name() == name : child->name() == name)
            return child.get();
        // The kind must be checked before the cast, which is unchecked. The search goes depth
        // first, so a match inside one child comes before its later siblings.
        if (child->kind() == ObjectKind::Clip || child->kind() == ObjectKind::Container)
            if (auto* found = find_descendant(static_cast<Container&>(*child), name, by_class))
                return found;
    }
    return nullptr;
}

void newest_added(Container& c, std::string const& cls, DisplayObject*& best)
{
    for (auto const& child : c.children()) {
        // Serials are compared across the whole tree, so the walk cannot stop at the first match.
        if (child->added_by_code() && child->class_name() == cls && (!best || child->serial() > best->serial()))
            best = child.get();
        if (child->kind() == ObjectKind::Clip || child->kind() == ObjectKind::Container)
            newest_added(static_cast<Container&>(*child), cls, best);
    }
}

// A later step: `#N` (negative from the top) or a name among the children of `at`.
DisplayObject* child_step(DisplayObject* at, std::string const& name)
{
    if (!at || (at->kind() != ObjectKind::Clip && at->kind() != ObjectKind::Container))
        return nullptr;
    auto& c = static_cast<Container&>(*at);
    if (name.size() > 1 && name[0] == '#') {
        int n = std::atoi(name.c_str() + 1);
        int count = static_cast<int>(c.child_count());
        // With four children, #-1 becomes 3, the last one, while #-5 becomes -1 and is refused
        // below.
        if (n < 0)
            n += count;
        if (n < 0 || n >= count)
            return nullptr;
        return c.children()[n].get();
    }
    return find_named(c, name);
}

// The first step: a field, the newest object of a class, a child index, or a name anywhere below the root.
DisplayObject* first_step(Clip& root, AppRoot* app_root, std::string const& first, std::string& why)
{
    if (first[0] == '$') {
        if (!app_root) {
            why = "fields are not available without the app";
            return nullptr;
        }
        auto* at = app_root->fields().object(first.substr(1));
        if (!at)
            why = "the field " + first.substr(1) + " holds no display object";
        return at;
    }
    if (first[0] == '@') {
        DisplayObject* at = nullptr;
        newest_added(root, first.substr(1), at);
        // Only the newest object is tested; an older one of the class that is still on stage is
        // not used instead.
        if (at && !at->on_stage())
            at = nullptr;
        if (!at)
            why = "no object of class " + first.substr(1) + " added by code is on screen";
        return at;
    }
    if (first[0] == '#')
        return child_step(&root, first);
    // Nearest first: a direct child by name or class, then an instance name at any depth, and a
    // class name at any depth last.
    auto* at = find_named(root, first);
    if (!at)
        at = find_descendant(root, first, false);
    if (!at)
        at = find_descendant(root, first, true);
    return at;
}

}

DisplayObject* resolve_path(Clip& root, AppRoot* app_root, std::string const& target, std::string& why)
{
    std::vector<std::string> steps;
    std::string part;
    std::istringstream in(target);
    while (std::getline(in, part, '/'))
        steps.push_back(part);
    // first_step reads the first character, so an empty first step, as a leading slash gives, has
    // to be refused here.
    if (steps.empty() || steps[0].empty()) {
        why = "empty target";
        return nullptr;
    }
    std::string reason; // set only for a first step that fails with a reason of its own
    auto* at = first_step(root, app_root, steps[0], reason);
    if (!at && !reason.empty()) {
        why = reason;
        return nullptr;
    }
    // Stops at the first step that finds nothing; the reason then quotes the whole target.
    for (size_t i = 1; at && i < steps.size(); ++i)
        at = child_step(at, steps[i]);
    if (!at)
        why = "no object at " + target;
    return at;
}

}
