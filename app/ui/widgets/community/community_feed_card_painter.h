#pragma once

#include "services/community/community_records.h"
#include "ui/widgets/community/community_media.h"
#include "ui/widgets/community/meta_line.h"
#include "utils/display_title.h"

#include <QDateTime>
#include <QRectF>

#include <optional>

class QPainter;

namespace quillmere {

class AppLocalizations;
struct AppColors;

// The card of one recipe of the recipe feed as a paint routine over its geometry, so a list
// can paint a thousand cards without a widget each: the picture (aspect 1.5, corners 16, the
// shade, decoded 1200 wide) with the time chip and the save button on glass, the title and
// its qualifier, the byline (not when compact), and the meta line (ingredients, servings,
// saves) with the new-this-week badge. Server texts are drawn as plain text. Stateless; GUI
// thread.
class CommunityFeedCardPainter final {
public:
    static constexpr int kDecodeWidth = 1200;

    // What the card shows, read once from the item in the user's language.
    struct Content {
        QString publicationId;
        std::optional<QString> imagePath;
        DisplayTitle title;
        // The byline: the publication's title (none for a single recipe), then "by <name>".
        std::optional<QString> bylineTitle;
        QString bylineAuthor;
        QList<MetaLine::Span> meta;
        std::optional<QString> time;
        bool isNew = false;
        QString badge;
        bool saved = false;
        bool compact = false;

        static Content of(const CommunityRecipeFeedItem& item, bool saved, bool compact, const AppLocalizations& l10n,
            const QDateTime& now);
    };

    // Where each part lies in a card `width` wide; boxes of parts not shown are empty.
    struct Geometry {
        QRectF picture;
        QRectF timeChip;
        QRectF saveButton;
        QRectF title;
        QRectF qualifier;
        QRectF byline;
        QRectF meta;
        QRectF badge;
        double height = 0;

        static Geometry of(const QWidget* styleSource, const Content& content, double width);
    };

    static CommunityMedia::Look mediaLook();
    // The servings text read as a whole number ("4", "4 people"); 0 when it has none.
    static int servingsCount(const std::optional<QString>& servings);
    // `saveScale` shrinks the save button while pressed.
    static void paint(QPainter& painter, const QWidget* styleSource, const Content& content, const Geometry& geometry,
        CommunityPicturePaint::State state, const DecodedPicture* picture, const AppColors& colors,
        const CommunityPicturePaint::Tones& tones, double saveScale = 1.0, int spinAngle = 0);
    // The bookmark, filled or outlined, in `box`.
    static void paintBookmark(QPainter& painter, const QRectF& box, bool filled, const QColor& color);
    // Text wrapped into at most `maxLines` lines of `lineHeight`, the last cut with an ellipsis.
    static void paintWrapped(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
        int maxLines, double lineHeight);
    static int wrappedLines(const QString& text, const QFont& font, double width, int maxLines);
};

} // namespace quillmere
