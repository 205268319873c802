/*
 * Displays a recipe's photo, its built-in picture or an invitation, and runs the way from a click
 * to a newly kept photo. What is painted follows from face(), which derives the state from the two
 * stored paths. A click, key or the edit button opens the options sheet, whose row starts
 * pickFromGallery(); that waits for the picker, then for the preview, and emits photoChanged. The
 * box does not adopt the new path itself: the owner answers by calling setPhoto(), which starts
 * the decoding. Each coroutine holds a guarded pointer, since the box can vanish during a wait.
 */
#include "ui/widgets/photo_picker/photo_picker_box.h"

#include "l10n/context_catalogue.h"
#include "platform/image_picker_client.h"
#include "services/images/image_decoder.h"
#include "services/images/image_paths.h"
#include "services/images/picks_folder.h"
#include "theme/bundled_assets.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/photo_picker/image_action_button.h"
#include "ui/widgets/photo_picker/image_crop_dialog.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kRadius = 16;
// The photo is decoded for a screen of twice the density at most.
constexpr int kDecodeHeight = PhotoPickerBox::kHeight * 2;

void drawCover(QPainter& painter, const QRectF& box, const QImage& image)
{
    // Scales until both sides are covered and lets the surplus stick out evenly, so the caller
    // must set a clip. For a box of 399 by 199, a square image becomes 399 by 399 and overhangs by
    // 100 above and below.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
        scaled.width(), scaled.height());
    painter.drawImage(target, image);
}

bool isLocalPath(const QString& path)
{
    return QFileInfo(path).isAbsolute();
}

} // namespace

PhotoPickerBox::PhotoPickerBox(const ImagePickerClient& picker, const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_picker(picker)
    , m_clock(clock)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const auto l10n = contextCatalogue(this);
    setAccessibleName(l10n->addPhoto());
    QPointer<PhotoPickerBox> self(this);
    m_edit = new ImageActionButton(QStringLiteral(":/icons/edit.svg"), l10n->actionEdit(), [self] {
        if (self)
            self->openOptions();
    }, this);
    m_remove = new ImageActionButton(QStringLiteral(":/icons/close.svg"), l10n->removeImage(), [self] {
        // Removal is only announced; the picture stays on show until the owner calls setPhoto()
        // with an empty path.
        if (self)
            emit self->photoChanged(QString());
    }, this);
    // Nothing is set yet, so this loads no image and just hides the two buttons.
    setPhoto({}, {});
}

void PhotoPickerBox::setPhoto(const QString& photoPath, const QString& builtInPicture)
{
    // Setting the same path again keeps the decoded pixels and starts no second decode.
    if (photoPath != m_photoPath) {
        m_photoPath = photoPath;
        // Cleared before loading, so the previous photo is never painted under the new path; until
        // the decode ends only the background shows.
        m_photo = {};
        if (face() == Face::photo)
            loadPhoto(m_photoPath);
    }
    if (builtInPicture != m_builtInPicture) {
        m_builtInPicture = builtInPicture;
        m_builtIn = builtInPicture.isEmpty() ? QImage() : BundledAssets::loadImage(builtInPicture);
    }
    // A server key counts as something too, so it can be edited or removed although paintEvent()
    // draws no picture for it.
    const bool showsSomething = face() != Face::empty;
    m_edit->setVisible(showsSomething);
    m_remove->setVisible(showsSomething);
    placeButtons();
    update();
}

PhotoPickerBox::Face PhotoPickerBox::face() const
{
    // A photo path beats the built-in picture. It is a local photo only if it is absolute and not
    // recognised as a server path; anything else, a relative path for instance, is taken as a key
    // and is not decoded.
    if (!m_photoPath.isEmpty())
        return isServerPath(m_photoPath) || !isLocalPath(m_photoPath) ? Face::serverKey : Face::photo;
    if (!m_builtInPicture.isEmpty())
        return Face::builtIn;
    return Face::empty;
}

QCoro::Task<> PhotoPickerBox::loadPhoto(QString path)
{
    QPointer<PhotoPickerBox> self(this);
    auto decoding = ImageDecoder::decodeFile(path, kDecodeHeight);
    DecodedImage decoded = co_await std::move(decoding);
    // A later photo may have been set meanwhile.
    if (!self || self->m_photoPath != path)
        co_return;
    self->m_photo = std::move(decoded.image);
    self->update();
}

AdaptiveSheet* PhotoPickerBox::openOptions()
{
    // The sheet may outlive the box, so the row's action checks this pointer before picking. The
    // label is fetched now and captured by value for the same reason.
    QPointer<PhotoPickerBox> self(this);
    const QString label = contextCatalogue(this)->chooseFromGallery();
    return showAdaptiveSheet(this, [self, label](QWidget* host) {
        auto* body = new QWidget(host);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(8, 0, 8, 12);
        column->addWidget(new SheetHandle(8, 8, body));
        TouchRow::Parts parts;
        parts.icon = QStringLiteral(":/icons/photo_library.svg");
        parts.title = label;
        auto* row = new TouchRow(parts, [self, body] {
            // The sheet is told to finish before the pick starts, so the options are done with
            // when the gallery and then the preview come up.
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(body))
                sheet->finish();
            if (self)
                self->pickFromGallery();
        }, body);
        row->setObjectName(QStringLiteral("chooseFromGallery"));
        column->addWidget(row);
        return body;
    });
}

QCoro::Task<> PhotoPickerBox::pickFromGallery()
{
    // The flag stays set from here through the preview, so a second request during either wait is
    // ignored. Each path on which the box survives has to clear it again, or picking would stay
    // blocked.
    if (m_picking)
        co_return;
    m_picking = true;
    QPointer<PhotoPickerBox> self(this);
    // Everything needed after an await is taken into locals, because the members are gone if the
    // box is. The picker and the clock are only referenced, so both must outlive this coroutine,
    // not just the box.
    const ImagePickerClient& picker = m_picker;
    const Clock& clock = m_clock;
    const PicksFolder picks(picker.picksFolder());
    const ImagePickRequest request{1200, 1200, 85};
    auto picking = picker.pickImage(request);
    const ImagePickResult pick = co_await std::move(picking);
    if (!self) {
        // The picker has already produced a file that no one will show, so it is deleted before
        // leaving.
        if (pick.picked())
            (void)picks.remove(pick.path);
        co_return;
    }
    if (!pick.picked()) {
        self->m_picking = false;
        // Cancelling is a normal choice and stays silent. A file that is no picture gets its own
        // message, and other failures show the picker's error text.
        if (pick.status == ImagePickStatus::notAPicture)
            AppSnackbar::error(self, contextCatalogue(self)->photoNotAPicture());
        else if (pick.status != ImagePickStatus::cancelled)
            AppSnackbar::error(self, pick.errorText);
        co_return;
    }
    auto previewing = showImagePreviewDialog(self.data(), pick.path, picks.path(), clock);
    const std::optional<QString> kept = co_await std::move(previewing);
    // The picked copy is nobody's once the crop replaced it or the preview was left.
    if (!kept || *kept != pick.path)
        (void)picks.remove(pick.path);
    if (!self)
        co_return;
    // Cleared before the signal, so a listener may start another pick. Nothing touches the box
    // after the emit, as a listener could also delete it.
    self->m_picking = false;
    if (kept)
        emit self->photoChanged(*kept);
}

void PhotoPickerBox::placeButtons()
{
    const int gap = 8;
    // The edit button is placed from the remove button's new position, so the order matters. At a
    // width of 400 they land at x 356 and 312.
    m_remove->move(width() - gap - ImageActionButton::kSide, gap);
    m_edit->move(m_remove->x() - gap - ImageActionButton::kSide, gap);
}

void PhotoPickerBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void PhotoPickerBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the box before letting go opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openOptions();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PhotoPickerBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openOptions();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PhotoPickerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AppColors colors = appColors(this);
    // Half a pixel of inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(outline, colors.surfaceHigh);
    painter.save();
    // Cuts the overhang of drawCover() and rounds the picture's corners.
    painter.setClipPath(outline);
    switch (face()) {
    case Face::photo:
        if (!m_photo.isNull())
            drawCover(painter, box, m_photo);
        break;
    case Face::serverKey:
        break;
    case Face::builtIn: {
        if (!m_builtIn.isNull())
            drawCover(painter, box, m_builtIn);
        // The badge is drawn even when the built-in image failed to load.
        const QString badge = contextCatalogue(this)->defaultLabel();
        const QFont font = controlFont(this, TextLook(11, 500));
        const QFontMetricsF metrics(font);
        const QRectF badgeBox(8, 8, metrics.horizontalAdvance(badge) + 12, metrics.height() + 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 138));
        painter.drawRoundedRect(badgeBox, 6, 6);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 179));
        painter.drawText(badgeBox, Qt::AlignCenter, badge);
        break;
    }
    case Face::empty:
        paintEmpty(painter, box);
        break;
    }
    // The clip has to go before the border is drawn, or it would cut off the outer half of the
    // line.
    painter.restore();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    if (hasFocus())
        paintFocusRing(painter, this, box, kRadius);
}

void PhotoPickerBox::paintEmpty(QPainter& painter, const QRectF& box)
{
    const AppColors colors = appColors(this);
    const auto l10n = contextCatalogue(this);
    const QFont titleFont = controlFont(this, TextLook(15, 600));
    const QFont subFont = controlFont(this, TextLook(13, 400));
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double subHeight = QFontMetricsF(subFont).height();
    const double total = 64 + 12 + titleHeight + 4 + subHeight;
    // The stack of circle, title and subtitle is centred as one block. With text heights of 18 and
    // 16 the total is 114, so in a 200-high box it starts at 43, puts the title at 119 and the
    // subtitle at 141, and ends at 157.
    double y = box.center().y() - total / 2;
    const QRectF circle(box.center().x() - 32, y, 64, 64);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(colors.accent, 0.1));
    painter.drawEllipse(circle);
    paintIcon(painter, this, circle, QStringLiteral(":/icons/add_a_photo.svg"), 32, colors.accent);
    y += 64 + 12;
    painter.setFont(titleFont);
    painter.setPen(colors.accent);
    painter.drawText(QRectF(box.left() + 16, y, box.width() - 32, titleHeight), Qt::AlignCenter, l10n->addPhoto());
    y += titleHeight + 4;
    painter.setFont(subFont);
    painter.setPen(colors.inkMuted);
    painter.drawText(QRectF(box.left() + 16, y, box.width() - 32, subHeight), Qt::AlignCenter, l10n->tapToSelectPhoto());
}

} // namespace quillmere

#include "moc_photo_picker_box.cpp"
