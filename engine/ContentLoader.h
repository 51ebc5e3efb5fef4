// The state of one content load, shared by the loader's files: what has been read so far (the content, the root
// timeline, the files) and what waits for the checks once every file is in.
#pragma once

#include "ContentValues.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sc::content {

// What a placement with "from" and no "to" spans: that one frame (the root's placements), or on to the
// end (a clip's children).
enum class LoneFrom { OneFrame, ToTheEnd };

class Loader {
public:
    Loader(ContentReader const&, std::string const& folder);

    // Reads the file and, in turn, every file it includes.
    ErrorOr file(std::string const& name, bool is_main, int depth);

    // The checks across files, once all are read (ContentChecks.cpp).
    ErrorOr check_references() const;
    ErrorOr check_messages() const;
    ErrorOr check_cycles() const;
    ErrorOr check_object_counts() const;

    Content take_content();

private:
    Result<json> read_once(std::string const& name);
    ErrorOr contents(std::string const& name, json const& j, bool is_main, int depth);
    ErrorOr stage_and_scenes(std::string const& name, json const& j);
    ErrorOr scene_additions(json const& j, std::string const& file);
    ErrorOr labels_into(TimelineDef&, json const& j, std::string const& where, int offset, Scene const*);
    ErrorOr symbols(json const& j, std::string const& file);
    ErrorOr clip_symbol(std::string const& name, json const& j, std::string const& where);
    ErrorOr clip_texts(TimelineDef&, json const& j, std::string const& where, int& max_frame);
    Result<std::string> anonymous_symbol(json const& j, std::string const& where);
    Result<Placement> placement(json const& j, std::string const& where, int offset, int default_first, int default_last, int depth, LoneFrom);
    ErrorOr tween(Placement&, json const& j, std::string const& where, int first, int last, int offset);
    ErrorOr root_placements(json const& j, std::string const& file);
    ErrorOr sounds(json const& j, std::string const& file);
    ErrorOr tables(json const& j, std::string const& file);
    ErrorOr catalogues(json const& list, std::string const& file);

    ContentReader const& m_read;
    Content m_content;
    std::shared_ptr<TimelineDef> m_root;
    int m_anon_counter { 0 };
    int m_root_depth { 0 };
    std::set<std::string> m_loaded_files;
    // Placements wait until every file is read, since they may name symbols of later files.
    struct Pending {
        std::string where;
        std::string symbol;
    };
    std::vector<Pending> m_references;
    std::map<std::string, std::string> m_catalogue_files; // by language
    std::vector<std::string> m_root_placement_files;      // the file of each root placement, for messages
};

}
