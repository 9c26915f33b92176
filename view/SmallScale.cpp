// SPDX-License-Identifier: MIT
#include "view/SmallScale.h"

#include "view/VisibleCells.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The colour as the picture's four bytes, red first.
uint32 pictureWord(rgb_color color) {
    const uint8 bytes[4] = {color.red, color.green, color.blue, 255};
    uint32 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// One picture's rows, as words, with its area's place in the view.
class PictureWords {
public:
    PictureWords(BBitmap& picture, BPoint areaLeftTop)
        : fWords(static_cast<uint32*>(picture.Bits())), fWidth(picture.Bounds().IntegerWidth() + 1),
          fHeight(picture.Bounds().IntegerHeight() + 1), fLeft(int64(areaLeftTop.x)),
          fTop(int64(areaLeftTop.y)) {}

    void Fill(uint32 word) { std::fill(fWords, fWords + int64(fWidth) * fHeight, word); }

    // The view's pixels from (left, top), `size` on a side, that lie in the picture.
    void Square(int64 left, int64 top, int64 size, uint32 word) {
        const int64 x0 = std::max<int64>(left - fLeft, 0);
        const int64 x1 = std::min<int64>(left - fLeft + size, fWidth);
        const int64 y0 = std::max<int64>(top - fTop, 0);
        const int64 y1 = std::min<int64>(top - fTop + size, fHeight);
        for (int64 y = y0; y < y1; ++y)
            std::fill(fWords + y * fWidth + x0, fWords + y * fWidth + std::max(x0, x1), word);
    }

private:
    uint32* fWords;
    int32 fWidth;
    int32 fHeight;
    int64 fLeft;
    int64 fTop;
};

} // namespace

void fitPicture(std::unique_ptr<BBitmap>& picture, BRect area) {
    const BRect bounds(0, 0, area.right - area.left, area.bottom - area.top);
    if (picture == nullptr || picture->Bounds() != bounds)
        picture = std::make_unique<BBitmap>(bounds, B_RGBA32);
}

void paintSmallScale(BBitmap& picture, BPoint areaLeftTop, const Board& board, BoardScale scale,
                     rgb_color background, rgb_color cells) {
    if (!picture.IsValid())
        return;
    PictureWords words(picture, areaLeftTop);
    words.Fill(pictureWord(background));
    const uint32 cellWord = pictureWord(cells);
    const BRect area = picture.Bounds().OffsetByCopy(areaLeftTop.x, areaLeftTop.y);
    const int64 n = scale.cells, z = scale.pixels;
    visitCellsMeeting(board, area, scale, [&](const LPoint& point) {
        const auto x = int64(point.x), y = int64(point.y);
        if (n > 1) {
            // Rounded down, also left of and above the square, where a block starts at -N.
            const int64 column = x >= 0 ? x / n : -((-x + n - 1) / n);
            const int64 row = y >= 0 ? y / n : -((-y + n - 1) / n);
            words.Square(column, row, 1, cellWord);
        } else {
            words.Square(x * z, y * z, z, cellWord);
        }
    });
}
