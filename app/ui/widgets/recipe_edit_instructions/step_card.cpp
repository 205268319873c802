/*
 * Builds the widgets of all three faces once and then shows or hides them, so a row can change
 * face without a new card. Data comes in through showRow(), which stores the layout and the row
 * kind, switches the face if needed, fills the texts and asks for the photo; paintEvent() later
 * draws box, bar, badge and ring from that stored state. Typing, menu choices, picked photos and
 * presses leave as signals, and the card shows their result when showRow() is called again.
 * Thumbnail decoding and picking are coroutines that may finish after the card is gone or shows
 * another photo, so both check for that when they resume.
 */
#include "ui/widgets/recipe_edit_instructions/step_card.h"

#include "l10n/context_catalogue.h"
#include "platform/image_picker_client.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_decoder.h"
#include "services/images/picks_folder.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"
#include "ui/widgets/recipe_edit_instructions/step_drag_handle.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_row.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleHints>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The side of the lead in the step and heading faces; in selection mode it shrinks to kRingSide.
constexpr int kBadgeSide = 26;
constexpr int kSpotSide = 32;
constexpr int kRingSide = 22;
// Steps sit further in than their heading, so a section reads as indented under its title.
constexpr int kHeadingGap = 8;
constexpr int kStepGap = 18;

// Goes clockwise from the top left, each corner a quadratic curve whose control point is the
// corner itself. With a radius of 0 the curve starts and ends on the corner, which leaves it
// square. A box of 100 by 40 at the origin with a round top of 12 starts at (12, 0), runs to (88,
// 0) and curves to (100, 12), while its bottom corners stay sharp.
QPainterPath roundedBox(const QRectF& box, bool roundTop, bool roundBottom, double radius)
{
    const double top = roundTop ? radius : 0;
    const double bottom = roundBottom ? radius : 0;
    QPainterPath path;
    path.moveTo(box.left() + top, box.top());
    path.lineTo(box.right() - top, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + top));
    path.lineTo(box.right(), box.bottom() - bottom);
    path.quadTo(box.bottomRight(), QPointF(box.right() - bottom, box.bottom()));
    path.lineTo(box.left() + bottom, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - bottom));
    path.lineTo(box.left(), box.top() + top);
    path.quadTo(box.topLeft(), QPointF(box.left() + top, box.top()));
    path.closeSubpath();
    return path;
}

} // namespace

// The picker and the file cache are kept by reference, so both must outlive the card.
StepCard::StepCard(QString rowId, const ImagePickerClient& picker, FileExistsCache& files, QWidget* parent)
    : QWidget(parent)
    , m_rowId(std::move(rowId))
    , m_picker(picker)
    , m_files(files)
{
    const auto l10n = contextCatalogue(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 6, 10);
    row->setSpacing(10);

    // The lead draws nothing: it reserves a place in the layout, and paintEvent() paints the
    // badge, heading icon or ring at its geometry.
    m_lead = new QWidget(this);
    m_lead->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lead->setFixedSize(kBadgeSide, kBadgeSide);
    row->addWidget(m_lead, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_sectionLabel = new ElidedLabel(l10n->sectionLabel().toUpper(), TextLook(11, 700, 0.8),
        [](const AppColors& c) { return c.inkMuted; }, 1, this);
    m_sectionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_headingField = new QLineEdit(this);
    m_headingField->setObjectName(QStringLiteral("stepHeadingField"));
    m_headingField->setFrame(false);
    m_headingField->setPlaceholderText(l10n->ingredientHeader());
    m_headingField->setFont(controlFont(this, TextLook(16, 700)));
    m_stepField = new GrowingTextField(1, 1.0, this);
    m_stepField->setObjectName(QStringLiteral("stepTextField"));
    m_stepField->setHint(l10n->enterInstruction());
    m_stepField->setFont(controlFont(this, TextLook(15, 400)));
    // The ink goes by the field's text, not the label's: for an empty row the label holds the hint
    // wording, which must look muted. Both fields keep the row's text while hidden, so this works
    // in selection mode too.
    m_selectionText = new ElidedLabel({}, TextLook(15, 400), [this](const AppColors& c) {
        return fieldText().trimmed().isEmpty() ? c.inkMuted : c.ink;
    }, 2, this);
    m_selectionTitle = new ElidedLabel({}, TextLook(15, 700), [this](const AppColors& c) {
        return fieldText().trimmed().isEmpty() ? c.inkMuted : c.accent;
    }, 2, this);
    for (ElidedLabel* label : {m_selectionText, m_selectionTitle}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A fixed height caps the layout at the one-line size hint, cutting a wrapped text; the
        // height for the width still sizes the card.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
    }
    column->addWidget(m_sectionLabel);
    column->addWidget(m_headingField);
    column->addWidget(m_stepField);
    column->addWidget(m_selectionText);
    column->addWidget(m_selectionTitle);
    row->addLayout(column, 1);

    // The click handlers hold a guarded pointer and do nothing once the card is destroyed.
    QPointer<StepCard> self(this);
    m_photoSpot = new Clickable([this](QPainter& painter, const QRect& rect, bool highlighted) {
        paintPhotoSpot(painter, rect, highlighted);
    }, [self] {
        if (self)
            self->openPhotoSheet();
    }, l10n->addPhoto(), this);
    m_photoSpot->setObjectName(QStringLiteral("stepPhotoSpot"));
    m_photoSpot->setFixedSize(kSpotSide, kSpotSide);
    row->addWidget(m_photoSpot, 0, Qt::AlignTop);

    ToolbarIconButton::Options menuLook;
    menuLook.boxSize = 32;
    m_menu = new ToolbarIconButton(QStringLiteral(":/icons/more_vert.svg"), QString(), [self] {
        if (self)
            self->openMenu();
    }, menuLook, this);
    row->addWidget(m_menu, 0, Qt::AlignTop);

    m_handle = new StepDragHandle(this);
    row->addWidget(m_handle, 0, Qt::AlignTop);
    connect(m_handle, &StepDragHandle::pressed, this, &StepCard::dragPressed);
    connect(m_handle, &StepDragHandle::moved, this, &StepCard::dragMoved);
    connect(m_handle, &StepDragHandle::released, this, &StepCard::dragReleased);

    // textChanged also fires when the program sets the text, which is why showRow() blocks the
    // field's signals. QLineEdit::textEdited below fires for user edits only, so the heading needs
    // no such block. The face checks let only the field in use report.
    connect(m_stepField, &GrowingTextField::textChanged, this, [this] {
        if (m_face == Face::step)
            emit textEdited(m_stepField->toPlainText());
    });
    connect(m_headingField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_face == Face::heading)
            emit textEdited(text);
    });
    // Ctrl+click starts the selection from anywhere on the card, the fields included.
    m_stepField->viewport()->installEventFilter(this);
    // A line edit gets its mouse presses itself, whereas the step field gets them through its
    // viewport.
    m_headingField->installEventFilter(this);

    m_hold.setSingleShot(true);
    m_hold.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_hold, &QTimer::timeout, this, [this] {
        // Ends the press, so that letting go after a long press does not count as a tap as well.
        m_pressed = false;
        emit longPressed();
    });
    // m_face already starts as step, and showRow() calls setFace() only on a change. Without this
    // call a card first shown as a step would keep the heading widgets visible.
    setFace(Face::step);
    applyInks();
}

void StepCard::showRow(const EditableStep& row, const StepCardLayout& cardLayout, bool selectionMode, bool selected)
{
    m_layout = cardLayout;
    m_selected = selected;
    // Must be set before setFace(), which reads it to choose between the two selection labels.
    m_isHeader = row.isHeader;
    const Face face = selectionMode ? Face::selection : row.isHeader ? Face::heading : Face::step;
    const bool faceChanged = face != m_face;
    if (faceChanged)
        setFace(face);
    // When "Mi" becomes "Mix" by typing, the row comes back as "Mix": it differs from m_shownText,
    // but the step field already holds it and is not written. Both fields are filled whatever the
    // row's kind, so a row turned from step into heading finds its text in the other one.
    if (!m_hasShown || row.text != m_shownText || faceChanged) {
        if (m_stepField->toPlainText() != row.text) {
            // Unblocked, setting the text would go out as textEdited, as if the user had typed it.
            const QSignalBlocker quiet(m_stepField);
            m_stepField->setText(row.text);
        }
        if (m_headingField->text() != row.text)
            m_headingField->setText(row.text);
    }
    m_shownText = row.text;
    m_hasShown = true;
    const auto l10n = contextCatalogue(this);
    // Text of nothing but spaces counts as empty and shows the hint. Otherwise line breaks and
    // runs of spaces become single spaces, so "Mix\n  well" reads "Mix well" and the two lines of
    // the label are not spent on blanks.
    const QString shown = row.text.trimmed().isEmpty() ? (row.isHeader ? l10n->ingredientHeader() : l10n->enterInstruction())
                                                       : row.text.simplified();
    m_selectionText->setText(shown);
    m_selectionTitle->setText(shown);
    // Set here as well as in setFace(), since a row can change between step and heading while
    // selection mode stays on, and then the face does not change. This is also what hides both
    // labels when selection mode ends.
    m_selectionText->setVisible(face == Face::selection && !row.isHeader);
    m_selectionTitle->setVisible(face == Face::selection && row.isHeader);
    // A heading passes no path, which clears any photo left from when the row was a step.
    updatePhoto(row.isHeader ? std::nullopt : row.imagePath);
    // Makes room for the section bar. A grouped step gets 3 + 18 = 21 and so a left margin of 33;
    // a grouped heading gets 3 + 8 = 11 and a margin of 23. boxRect() works out the same inset for
    // the painted box, so the two must change together.
    const int inset = face != Face::selection && cardLayout.grouped ? kBarWidth + (row.isHeader ? kHeadingGap : kStepGap) : 0;
    layout()->setContentsMargins(12 + inset, 10, 6, 10);
    update();
}

// Stopping the timer keeps a press begun on the old face from turning into a long press on the new
// one.
void StepCard::setFace(Face face)
{
    m_face = face;
    m_hold.stop();
    const bool step = face == Face::step;
    const bool heading = face == Face::heading;
    const bool selection = face == Face::selection;
    m_sectionLabel->setVisible(heading);
    m_headingField->setVisible(heading);
    m_stepField->setVisible(step);
    m_photoSpot->setVisible(step);
    m_menu->setVisible(!selection);
    m_handle->setVisible(!selection);
    m_lead->setFixedSize(selection ? QSize(kRingSide, kRingSide) : QSize(kBadgeSide, kBadgeSide));
    setCursor(selection ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!selection)
        return;
    m_selectionText->setVisible(!m_isHeader);
    m_selectionTitle->setVisible(m_isHeader);
}

// Copies the theme's colors into the fields, so it has to run again whenever the theme changes. It
// restyles the child fields only and not the card, so changeEvent() is not set off again by it.
void StepCard::applyInks()
{
    // The app's style sheet frames every field; these sit borderless on the card.
    const AppColors colors = appColors(this);
    m_headingField->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; color: %1; }").arg(colors.accent.name()));
    for (QWidget* field : {static_cast<QWidget*>(m_headingField), static_cast<QWidget*>(m_stepField)}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, field == m_headingField ? colors.accent : colors.ink);
        palette.setColor(QPalette::PlaceholderText, colors.inkMuted);
        field->setPalette(palette);
    }
}

void StepCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyInks();
}

// Grouped cards touch, so that the bar painted on each of them joins into one line: in a group of
// three the first two return 0 and the last returns 10. Selection mode draws no bar, so there each
// card gets the same gap.
int StepCard::spacingBelow() const
{
    if (m_face == Face::selection)
        return 8;
    return m_layout.grouped && !m_layout.lastOfGroup ? 0 : 10;
}

QWidget* StepCard::textField() const
{
    switch (m_face) {
    case Face::step:
        return m_stepField;
    case Face::heading:
        return m_headingField;
    case Face::selection:
        break;
    }
    return nullptr;
}

// Chosen by the row's kind and not by the face, so it also answers in selection mode, where
// textField() is null.
QString StepCard::fieldText() const
{
    return m_isHeader ? m_headingField->text() : m_stepField->toPlainText();
}

ElidedLabel* StepCard::selectionText() const
{
    return m_isHeader ? m_selectionTitle : m_selectionText;
}

// Does nothing in selection mode. With this focus reason a line edit does not select its whole
// text, as it would when reached by Tab.
void StepCard::focusText()
{
    if (QWidget* field = textField()) {
        field->setFocus(Qt::OtherFocusReason);
        if (m_face == Face::step)
            m_stepField->moveCursor(QTextCursor::End);
    }
}

void StepCard::updatePhoto(const std::optional<QString>& path)
{
    const QString wanted = path.value_or(QString());
    // Asked on every showing: the cache answers from memory, and a removed file shows the icon.
    const bool shown = !wanted.isEmpty() && m_files.exists(wanted);
    // Also keeps a picture whose decoding gave no image from being decoded again on each showing,
    // since neither path nor presence has changed.
    if (wanted == m_photoPath && shown == m_photoShown)
        return;
    // Dropped only for a new path. If the file vanishes and comes back under the same path, a
    // thumbnail already decoded is shown again without another decode.
    if (wanted != m_photoPath)
        m_thumbnail = {};
    m_photoPath = wanted;
    m_photoShown = shown;
    if (shown && m_thumbnail.isNull())
        loadThumbnail(wanted);
    m_photoSpot->update();
}

// The path is taken by value because the coroutine outlives the call that started it. Nobody
// awaits the task; it repaints the spot itself when it is done.
QCoro::Task<> StepCard::loadThumbnail(QString path)
{
    QPointer<StepCard> self(this);
    auto decoding = ImageDecoder::decodeFile(path, kThumbnailDecodeHeight);
    DecodedImage decoded = co_await std::move(decoding);
    // The photo may have changed during the decode: if path A is replaced by B before A is ready,
    // A's image is dropped here and cannot overwrite B's.
    if (!self || self->m_photoPath != path)
        co_return;
    self->m_thumbnail = std::move(decoded.image);
    self->m_photoSpot->update();
}

void StepCard::paintPhotoSpot(QPainter& painter, const QRect& rect, bool highlighted)
{
    const AppColors colors = appColors(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (showsThumbnail()) {
        painter.save();
        painter.setClipPath(clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled to cover the spot, not to fit inside it. A picture of 96 by 64 becomes 48 by 32
        // in a spot of 32 by 32, and the 16 extra pixels of width fall outside the clip.
        const QSizeF scaled = QSizeF(m_thumbnail.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(rect.center().x() + 0.5 - scaled.width() / 2, rect.center().y() + 0.5 - scaled.height() / 2,
            scaled.width(), scaled.height());
        painter.drawImage(target, m_thumbnail);
        painter.restore();
        return;
    }
    painter.fillPath(clip, color::withOpacity(colors.accent, highlighted ? 0.16 : 0.08));
    paintIcon(painter, this, rect, QStringLiteral(":/icons/add_photo_alternate.svg"), 18, colors.accent);
}

AppContextMenu* StepCard::openMenu()
{
    const auto l10n = contextCatalogue(this);
    QPointer<StepCard> self(this);
    // Wraps a signal as a menu action: it is emitted when the entry is chosen, and not at all if
    // the card has gone by then.
    auto emitLater = [self](void (StepCard::*signal)()) {
        return [self, signal] {
            if (self)
                emit(self.data()->*signal)();
        };
    };
    std::vector<ContextMenuItem> items;
    if (m_isHeader) {
        items.push_back({QStringLiteral(":/icons/format_list_numbered.svg"), l10n->convertToStep(),
            emitLater(&StepCard::convertToStepChosen)});
    } else {
        items.push_back({QStringLiteral(":/icons/segment.svg"), l10n->convertToSection(),
            emitLater(&StepCard::convertToHeadingChosen)});
        items.push_back({QStringLiteral(":/icons/add_a_photo.svg"), l10n->addPhoto(), [self] {
            if (self)
                self->openPhotoSheet();
        }});
    }
    items.push_back({QStringLiteral(":/icons/content_copy.svg"), l10n->duplicate(), emitLater(&StepCard::duplicateChosen)});
    items.push_back(ContextMenuItem::divider());
    items.push_back({QStringLiteral(":/icons/delete_outlined.svg"), l10n->actionDelete(), emitLater(&StepCard::deleteChosen), true});
    return showAnchoredMenu(m_menu, items, {}, 4);
}

AdaptiveSheet* StepCard::openPhotoSheet()
{
    const auto l10n = contextCatalogue(this);
    QPointer<StepCard> self(this);
    // Goes by the path and not by the thumbnail, so a photo whose file has disappeared can still
    // be removed from the step.
    const bool hasPath = !m_photoPath.isEmpty();
    const QString removeLabel = l10n->removeImage();
    const QString galleryLabel = l10n->chooseFromGallery();
    return showAdaptiveSheet(this, [self, hasPath, removeLabel, galleryLabel](QWidget* host) {
        auto* body = new QWidget(host);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(8, 0, 8, 12);
        column->addWidget(new SheetHandle(8, 8, body));
        // Looks the sheet up when a row is chosen, as the body is handed over only when the
        // builder returns. The rows close the sheet before they check the card, so it closes even
        // if the card is gone.
        auto finishSheet = [body] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(body))
                sheet->finish();
        };
        if (hasPath) {
            TouchRow::Parts remove;
            remove.icon = QStringLiteral(":/icons/delete_outlined.svg");
            remove.title = removeLabel;
            auto* row = new TouchRow(remove, [self, finishSheet] {
                finishSheet();
                if (self)
                    emit self->photoChanged(QString());
            }, body);
            row->setObjectName(QStringLiteral("removeImage"));
            column->addWidget(row);
        }
        TouchRow::Parts gallery;
        gallery.icon = QStringLiteral(":/icons/photo_library.svg");
        gallery.title = galleryLabel;
        auto* row = new TouchRow(gallery, [self, finishSheet] {
            finishSheet();
            if (self)
                self->pickPhoto();
        }, body);
        row->setObjectName(QStringLiteral("chooseFromGallery"));
        column->addWidget(row);
        return body;
    });
}

QCoro::Task<> StepCard::pickPhoto()
{
    // One dialog at a time for each card; the flag is cleared as soon as the pick returns to a
    // living card.
    if (m_picking)
        co_return;
    m_picking = true;
    QPointer<StepCard> self(this);
    // Taken before the wait: if the card is destroyed meanwhile, m_picker can no longer be reached
    // through it, yet the folder is needed to remove the copy.
    const PicksFolder picks(m_picker.picksFolder());
    // Steps keep the picture as picked: no crop.
    auto picking = m_picker.pickImage(ImagePickRequest {});
    const ImagePickResult pick = co_await std::move(picking);
    if (!self) {
        // The card went while the dialog was open: the copy belongs to nobody.
        if (pick.picked())
            (void)picks.remove(pick.path);
        co_return;
    }
    self->m_picking = false;
    // Cancelling is silent; the other failures show a message, and the old photo stays in each
    // case.
    if (!pick.picked()) {
        if (pick.status == ImagePickStatus::notAPicture)
            AppSnackbar::error(self, contextCatalogue(self)->photoNotAPicture());
        else if (pick.status != ImagePickStatus::cancelled)
            AppSnackbar::error(self, pick.errorText);
        co_return;
    }
    // m_photoPath is left alone here; the new picture appears once showRow() brings the changed
    // row.
    emit self->photoChanged(pick.path);
}

// The half pixel puts the middle of the 1 pixel border on pixel centers, so it paints sharp. A
// grouped step on a card of 300 by 50 gets a box from (21.5, 0.5) to (299.5, 49.5).
QRectF StepCard::boxRect() const
{
    const int inset = m_face != Face::selection && m_layout.grouped ? kBarWidth + (m_isHeader ? kHeadingGap : kStepGap) : 0;
    return QRectF(rect()).adjusted(inset + 0.5, 0.5, -0.5, -0.5);
}

void StepCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const QRectF box = boxRect();
    const QRectF lead = QRectF(m_lead->geometry());
    if (m_face == Face::selection) {
        const QPainterPath outline = roundedBox(box, true, true, kRadius);
        painter.fillPath(outline, colors.surface);
        if (m_selected) {
            painter.fillPath(outline, color::withOpacity(colors.accent, 0.12));
            // A pen of 2 reaches 1 to each side of its line, so the line moves from 0.5 to 1 to
            // stay inside the card.
            painter.strokePath(roundedBox(box.adjusted(0.5, 0.5, -0.5, -0.5), true, true, kRadius), QPen(colors.accent, 2));
        } else {
            painter.strokePath(outline, QPen(colors.border, 1));
        }
        const QRectF ring = lead.adjusted(1, 1, -1, -1);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawEllipse(ring);
            paintIcon(painter, this, ring, QStringLiteral(":/icons/check.svg"), 16, colors.onAccent);
        } else {
            painter.setPen(QPen(colors.inkMuted, 2));
            painter.setBrush(Qt::NoBrush);
            // Drawn smaller by 1 on each side because the pen adds that much outside. From a lead
            // of 22, the outline of 18 plus its pen spans 20, as wide as the filled ring.
            painter.drawEllipse(ring.adjusted(1, 1, -1, -1));
        }
        return;
    }
    // These two shape the bar, which follows the section; the box below takes its corners from the
    // layout's own flags.
    const bool roundTop = !m_layout.grouped || m_layout.firstOfGroup;
    const bool roundBottom = !m_layout.grouped || m_layout.lastOfGroup;
    if (m_layout.grouped) {
        // The bar runs on from card to card, so its ends are curved only where the section ends.
        const QRectF bar(0, 0, kBarWidth, height());
        painter.fillPath(roundedBox(bar, roundTop, roundBottom, kBarWidth / 2.0), colors.accent);
    }
    const QPainterPath outline = roundedBox(box, m_layout.roundTop, m_layout.roundBottom, kRadius);
    painter.fillPath(outline, colors.surface);
    painter.strokePath(outline, QPen(colors.border, 1));
    if (m_face == Face::heading) {
        paintIcon(painter, this, lead, QStringLiteral(":/icons/segment.svg"), 20, colors.accent);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(lead, 8, 8);
    painter.setPen(colors.onAccent);
    painter.setFont(controlFont(this, TextLook(13, 700)));
    painter.drawText(lead, Qt::AlignCenter, QString::number(m_layout.number));
}

void StepCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Starts the selection at once. m_pressed stays false, so the release that follows does
    // nothing. In selection mode Ctrl changes nothing and the press is an ordinary one.
    if (event->modifiers() & Qt::ControlModifier && m_face != Face::selection) {
        emit longPressed();
        return;
    }
    m_pressed = true;
    m_pressAt = event->position();
    m_hold.start();
}

void StepCard::mouseMoveEvent(QMouseEvent* event)
{
    // Moving too far ends both the possible tap and the possible long press. With a drag distance
    // of 10, a move of 6 across and 5 down adds up to 11 and cancels them.
    if (m_pressed && (event->position() - m_pressAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
        m_pressed = false;
        m_hold.stop();
    }
}

void StepCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_hold.stop();
    // A release outside the card is no tap, and in the other faces a short press only ends here.
    if (m_face == Face::selection && rect().contains(event->position().toPoint()))
        emit tapped();
}

bool StepCard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_face != Face::selection) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && press->modifiers() & Qt::ControlModifier) {
            emit longPressed();
            // The field must not handle the press too, or it would also move its caret.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_step_card.cpp"
