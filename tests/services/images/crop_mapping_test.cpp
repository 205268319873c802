/*
 * Checks the mapping from a frame, a picture size and the view's transform to the picture pixels
 * that the frame shows, or to none. One test runs over a table. Without a transform the picture is
 * fitted into the frame, so 1200 x 900 in 400 x 300 has three pixels to each frame unit.
 */
#include "services/images/crop_mapping.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace crop_mapping_test {

// A view zoomed by s about a frame point, as the crop view makes it.
QTransform zoomAbout(QPointF point, double s)
{
    // The shift p * (1 - s) keeps the point in place: for x = 200 and s = 2 it is -200, and 200 *
    // 2 - 200 is 200 again.
    return QTransform(s, 0, 0, s, point.x() * (1 - s), point.y() * (1 - s));
}

struct Case {
    const char* name;
    QSizeF frame;
    QSize picture;
    QTransform view;
    std::optional<QRect> expected;
};

class CropMappingCases : public ::testing::TestWithParam<Case> {};

TEST_P(CropMappingCases, GivesThePixelsTheFrameShows)
{
    const Case& c = GetParam();
    EXPECT_EQ(CropMapping::visibleRect(c.frame, c.picture, c.view), c.expected);
}

// Zoomed by two at the centre, the frame shows units 100 to 300 across; times three that is pixels
// 300 to 900, hence x 300 and width 600. A cut needs at least eight pixels: a shift of 400 - 7/3
// leaves 7/3 units, which is seven pixels and gives none.
INSTANTIATE_TEST_SUITE_P(CropMapping, CropMappingCases,
    ::testing::Values(
        Case{"untouched_filling_picture", {400, 300}, {1200, 900}, {}, QRect(0, 0, 1200, 900)},
        Case{"zoom_two_at_the_centre", {400, 300}, {1200, 900}, zoomAbout({200, 150}, 2), QRect(300, 225, 600, 450)},
        Case{"zoom_two_at_the_top_left", {400, 300}, {1200, 900}, zoomAbout({0, 0}, 2), QRect(0, 0, 600, 450)},
        Case{"zoomed_out_keeps_the_whole_picture", {400, 300}, {1200, 900}, zoomAbout({200, 150}, 0.5), QRect(0, 0, 1200, 900)},
        // Fitted by height: 100 px of empty margin left and right are not part of the cut.
        Case{"portrait_in_a_wide_frame", {400, 300}, {800, 1200}, {}, QRect(0, 0, 800, 1200)},
        Case{"portrait_zoomed_to_fill", {400, 300}, {800, 1200}, zoomAbout({200, 150}, 2), QRect(0, 300, 800, 600)},
        Case{"panned_half_off_to_the_right", {400, 300}, {1200, 900}, QTransform::fromTranslate(200, 0), QRect(0, 0, 600, 900)},
        Case{"panned_until_seven_pixels_remain", {400, 300}, {1200, 900}, QTransform::fromTranslate(400 - 7.0 / 3, 0), std::nullopt},
        Case{"panned_until_eight_pixels_remain", {400, 300}, {1200, 900}, QTransform::fromTranslate(400 - 8.0 / 3, 0), QRect(0, 0, 8, 900)},
        Case{"panned_right_off", {400, 300}, {1200, 900}, QTransform::fromTranslate(500, 0), std::nullopt},
        Case{"no_frame", {0, 300}, {1200, 900}, {}, std::nullopt},
        Case{"no_picture", {400, 300}, {0, 0}, {}, std::nullopt},
        Case{"degenerate_zoom", {400, 300}, {1200, 900}, QTransform(1e-7, 0, 0, 1e-7, 0, 0), std::nullopt},
        // Edges at 0.5 and 100.5 round to 1 and a width of 101: the cut stays inside.
        Case{"rounding_stays_inside_the_picture", {101, 100}, {101, 100}, QTransform::fromTranslate(-0.5, 0), QRect(1, 0, 100, 100)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace crop_mapping_test
