// Bitmaps.
#include "Bitmap.h"

namespace sc {

namespace {
// Makes picture nodes whose bounds follow the image's pixel size; the derived class gives
// make_shared a constructor it can reach.
class PlainBitmap final : public Bitmap {
public:
    PlainBitmap() = default;
};
}

std::shared_ptr<Bitmap> Bitmap::create(ImageRef image)
{
    auto b = std::make_shared<PlainBitmap>();
    b->set_class_name("Bitmap");
    b->m_image = std::move(image);
    return b;
}

Rect Bitmap::local_bounds() const
{
    if (!m_image)
        return {};
    return Rect::from_xywh(0, 0, m_image->width, m_image->height);
}

}
