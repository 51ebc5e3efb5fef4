// Text fields.
#include "TextField.h"

namespace sc {

namespace {
// TextField's constructor is protected, which std::make_shared cannot call. This subclass adds
// nothing but a public one.
class PlainTextField final : public TextField {
public:
    PlainTextField() = default;
};
}

std::shared_ptr<TextField> TextField::create()
{
    auto t = std::make_shared<PlainTextField>();
    t->set_class_name("Text");
    return t;
}

void TextField::set_box(Rect r)
{
    m_box = r;
    ++m_content_version;
    note_change();
}

void TextField::set_style(TextStyle const& s)
{
    m_style = s;
    ++m_content_version;
    note_change();
}

void TextField::set_text(std::string plain)
{
    // Skips the version bump only when the field already holds this text as a single run with no
    // styling of its own. The same words in bold are still replaced by a plain run.
    if (m_runs.size() == 1 && m_runs[0].text == plain && !m_runs[0].color && !m_runs[0].size
        && m_runs[0].weight == FontWeight::Regular && m_runs[0].slant == FontSlant::Upright)
        return;
    m_runs.clear();
    if (!plain.empty())
        {
        TextRun run;
        run.text = std::move(plain);
        m_runs.push_back(std::move(run));
    }
    ++m_content_version;
    note_change();
}

void TextField::set_runs(std::vector<TextRun> runs)
{
    m_runs = std::move(runs);
    ++m_content_version;
    note_change();
}

void TextField::set_direction(TextDirection direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    ++m_content_version;
    note_change();
}

TextAlign TextField::effective_align() const
{
    // Only an explicit right-to-left field is mirrored; Auto keeps the style's alignment. With
    // RightToLeft, Left becomes Right and Right becomes Left.
    if (m_direction != TextDirection::RightToLeft || m_style.align == TextAlign::Center)
        return m_style.align;
    return m_style.align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

// Runs are joined with nothing between them, so line breaks appear only where a run's text has
// one.
std::string TextField::plain_text() const
{
    std::string s;
    for (auto const& r : m_runs)
        s += r.text;
    return s;
}

}
