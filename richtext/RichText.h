// Promotion texts: a reader for a small allow-listed markup subset, its escaping, and a printable excerpt for debug
// lines.
#pragma once

#include "engine/TextField.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sc::app {

struct RichTextLimits {
    // Markup beyond this many bytes is not read.
    size_t max_input_bytes { 16 * 1024 };
    // Visible characters (code points) beyond this many are cut off.
    size_t max_visible_chars { 600 };
    // Sizes asked for by <font size="N"> are held within these.
    double min_size { 8 };
    double max_size { 40 };
    // Tags opened inside this many others are shown as text.
    size_t max_depth { 16 };
};

// Reads <b>, <i>, <font color="#RRGGBB" size="N">, <br>, <p> and the entities &amp; &lt; &gt; &quot; &#NN; &#xHH;.
// Anything else (other tags, attributes, entities, a stray '<' or '&') is shown as the characters it is made
// of and never interpreted. Raw white space collapses to one space and is dropped at both ends; line breaks
// come only from <br> and <p>. Invalid UTF-8 becomes U+FFFD; control characters are dropped.
std::vector<TextRun> read_rich_text(std::string_view markup, RichTextLimits const& = {});

// The runs' visible text, as TextField::plain_text() gives it.
std::string plain_text_of(std::vector<TextRun> const&);

// Markup that reads back as exactly this plain text (line breaks become <br>).
std::string escape_rich_text(std::string_view plain);

// The visible text of a slot shortened and made printable, for a debug line.
std::string printable_excerpt(std::string_view text, size_t max_chars = 80);

}
