// A picture on the display tree, drawn at its pixel size in local coordinates from (0, 0).
#pragma once

#include "DisplayObject.h"
#include "Image.h"

namespace sc {

class Bitmap : public DisplayObject {
public:
    static std::shared_ptr<Bitmap> create(ImageRef);
    ObjectKind kind() const override { return ObjectKind::Bitmap; }
    ImageRef const& image() const { return m_image; }
    Rect local_bounds() const override;
    bool own_art_contains(Point p) const override { return local_bounds().contains(p); }

protected:
    Bitmap() = default;

private:
    ImageRef m_image;
};

}
