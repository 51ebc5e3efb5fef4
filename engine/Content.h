// Loads the content folder (manifest.json and the files it includes) into a library and a root timeline.
#pragma once

#include "Library.h"
#include "Result.h"
#include "Stage.h"
#include "Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sc {

// Data that the content gives code by name (frame numbers, exercise rows, positions): rows of cells. A
// plain list in the file is a table of one-cell rows.
struct DataTable {
    std::vector<std::vector<Value>> rows;
};

struct Content {
    StageSize stage;
    Color background { 1, 1, 1, 1 };
    TimelineRef root;
    std::shared_ptr<Library> library;
    std::map<std::string, DataTable> tables;
    std::string folder;
};

// Reads a file of the content folder by its relative name; an error when it cannot.
using ContentReader = std::function<Result<std::string>(std::string const& relative_name)>;

Result<Content> load_content(std::string const& folder);
Result<Content> load_content(ContentReader const&, std::string const& folder_for_messages);

// Makes the root clip of the content, with the library bound; its frame 1 is entered by Stage::set_root.
std::shared_ptr<Clip> make_root(Content const&);

}
