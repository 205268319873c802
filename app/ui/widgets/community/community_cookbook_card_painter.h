#pragma once

#include "services/community/community_records.h"
#include "ui/widgets/community/community_media.h"
#include "ui/widgets/community/meta_line.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace quillmere {

class AppLocalizations;
struct AppColors;

// The card of a published cookbook as a paint routine over its geometry: the surface card
// with its hairline border, the picture (4:3, top corners 16, the shade, decoded 640 wide) with
// the spine strip, the title in a box two lines high, the publisher, and a row of the recipe
// count with either the saves or the first tag as a pill. Server texts are drawn as plain
// text. Stateless; GUI thread.
class CommunityCookbookCardPainter final {
public:
    static constexpr int kDecodeWidth = 640;

    struct Content {
        QString publicationId;
        std::optional<QString> imagePath;
        QString title;
        QString publisher;
        QList<MetaLine::Span> recipes;
        QList<MetaLine::Span> saves; // empty: no saves to show
        std::optional<QString> tag;  // the pill, only without saves

        static Content of(const CommunityListItem& item, const AppLocalizations& l10n);
    };

    struct Geometry {
        QRectF card;
        QRectF picture;
        QRectF spine;
        QRectF title;
        QRectF publisher;
        QRectF recipes;
        QRectF dot; // empty without a second fact
        QRectF second; // the saves or the tag pill
        double height = 0;

        static Geometry of(const QWidget* styleSource, const Content& content, double width);
    };

    // The text before the first comma, trimmed; none for none, blanks or an empty first piece.
    static std::optional<QString> firstTag(const std::optional<QString>& tags);
    static CommunityMedia::Look mediaLook();
    static void paint(QPainter& painter, const QWidget* styleSource, const Content& content, const Geometry& geometry,
        CommunityPicturePaint::State state, const DecodedPicture* picture, const AppColors& colors,
        const CommunityPicturePaint::Tones& tones, int spinAngle = 0);
};

} // namespace quillmere
