/*
 * Turns a recipe's steps and notes into numbered, tickable, foldable rows that are painted, with
 * photos as child widgets laid over gaps left for them. Inputs flow through rebuild(), which
 * derives text, numbers and photo state into a fresh Layout, then relayout(), which measures that
 * content for one width and reads the ticks and folds from the context. Painting, hit testing and
 * the target getters read the resulting rectangles, so they depend on a current layout. Steps and
 * photo widgets share one index, while pointer targets count positions among the rows on show.
 */
#include "ui/screens/recipe/instructions_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/ingredients/instruction_scaler.h"
#include "services/recipe_view/recipe_sections.h"
#include "theme/app_theme.h"
#include "ui/screens/recipe/full_screen_image_viewer.h"
#include "ui/screens/recipe/recipe_list_sections.h"
#include "ui/screens/recipe/recipe_text_surface.h"
#include "ui/screens/recipe/recipe_view_paint.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/recipe_image.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillmere {

namespace {

constexpr double kPhotoHeight = 180;
constexpr double kPhotoIndent = 40;
// Photos are decoded at 600 high, over three times the 180 they are laid out at, whether they come
// from the server or a local file.
constexpr int kPhotoDecodeHeight = 600;

// One step as the rows need it: text already scaled, number counted within its section, and
// whether a photo is to be shown at all.
struct ShownStep {
    Step row;
    QString text;
    int number = 1;
    bool photo = false;
    bool serverPhoto = false;
};

// A heading with its steps, held as indexes into Layout::steps. The heading is empty for steps
// that stand under none, and such a section cannot be folded.
struct ShownStepSection {
    std::optional<Step> heading;
    QList<int> steps;
};

} // namespace

// Holds two kinds of state. Steps, sections, notes and the empty flag come from rebuild() and hold
// for any width; the rest is refilled by relayout(). A width of -1 marks content that has not been
// measured yet.
struct InstructionsView::Layout {
    int width = -1;
    int height = 0;
    RecipeViewPalette palette;
    QList<ShownStep> steps;
    QList<ShownStepSection> sections;
    QString notes;
    bool empty = true;

    // A step that is on show; steps in a folded section get no box. The photo rectangle stays null
    // when the step has no photo.
    struct StepBox {
        int step = 0;
        QRectF badge;
        QRectF photo;
        bool ticked = false;
    };
    QList<QRectF> boxes;
    QList<RecipeSectionHeading> headings;
    QList<QLineF> hairlines;
    QList<StepBox> shown;
    QRectF notesBox;
    QFont countFont;
};

InstructionsView::InstructionsView(AppContext& context, InstructionsViewInputs inputs, QWidget* parent)
    : RecipeRowsView(context, parent), m_inputs(std::move(inputs)), m_layout(std::make_unique<Layout>())
{
    rebuild();
}

// Defined here because the unique_ptr can destroy a Layout only where that type is complete.
InstructionsView::~InstructionsView() = default;

// Rebuilds without comparing, unlike the single-value setters below, which return early when
// nothing changed.
void InstructionsView::setInputs(InstructionsViewInputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

void InstructionsView::setScale(double scale)
{
    if (m_inputs.scale == scale)
        return;
    m_inputs.scale = scale;
    rebuild();
}

void InstructionsView::setFace(RecipeViewFace face)
{
    if (m_inputs.face == face)
        return;
    m_inputs.face = face;
    rebuild();
}

void InstructionsView::setFontScale(double scale)
{
    if (m_inputs.fontScale == scale)
        return;
    m_inputs.fontScale = scale;
    rebuild();
}

// The layout is brought up to date first, which costs nothing if the width is unchanged. An
// unknown step, or one in a folded section, gives an empty rectangle.
QRect InstructionsView::badgeTarget(const QString& stepId) const
{
    relayout(width());
    for (const Layout::StepBox& box : m_layout->shown) {
        if (m_layout->steps.at(box.step).row.id == stepId)
            return box.badge.toAlignedRect();
    }
    return {};
}

QRect InstructionsView::headingTarget(const QString& headingId) const
{
    relayout(width());
    for (const RecipeSectionHeading& heading : m_layout->headings) {
        if (heading.id == headingId)
            return heading.line.toAlignedRect();
    }
    return {};
}

QRect InstructionsView::photoRect(const QString& stepId) const
{
    relayout(width());
    for (const Layout::StepBox& box : m_layout->shown) {
        if (m_layout->steps.at(box.step).row.id == stepId)
            return box.photo.toAlignedRect();
    }
    return {};
}

// Builds the new content aside and swaps it in whole. The fresh Layout starts with width -1, so
// the next relayout() measures even if the view's width is the same.
void InstructionsView::rebuild()
{
    auto next = std::make_unique<Layout>();
    const QStringList names = ingredientNamesForScaling(m_inputs.recipe.ingredients);
    FileExistsCache& files = m_context.fileExists();
    next->notes = m_inputs.recipe.recipe.notes.value_or(QString());
    // A heading is itself an entry among the steps, so a recipe with a heading and nothing under
    // it does not count as empty.
    next->empty = m_inputs.recipe.steps.isEmpty() && next->notes.isEmpty();
    for (const RecipeSection<Step>& section : groupIntoSections(m_inputs.recipe.steps)) {
        ShownStepSection shown;
        shown.heading = section.heading;
        // Numbering restarts in each section: sections of three and two steps read 1, 2, 3 and
        // then 1, 2.
        int number = 1;
        for (const Step& row : section.items) {
            ShownStep step;
            step.row = row;
            step.number = number++;
            step.text = m_inputs.scale != 1.0 ? scaleInstructionText(row.instruction, names, m_inputs.scale) : row.instruction;
            const QString photo = row.imagePath.value_or(QString());
            step.serverPhoto = !photo.isEmpty() && isServerPath(photo);
            // A server path is accepted as it is, but a local photo must exist on disk, so a
            // missing file leaves no gap in the step.
            step.photo = !photo.isEmpty() && (step.serverPhoto || files.exists(photo));
            // Taken before the append, so the size is the index this step is about to get.
            shown.steps.append(static_cast<int>(next->steps.size()));
            next->steps.append(std::move(step));
        }
        next->sections.append(std::move(shown));
    }
    m_layout = std::move(next);
    // Must follow the swap, as it reads the new steps, and come before the layout is applied, as
    // placeChildren() finds photos by step index.
    syncPhotos();
    relayoutNow();
}

int InstructionsView::laidOutHeight() const
{
    return m_layout->height;
}

bool InstructionsView::isLaidOut() const
{
    return m_layout->width >= 0;
}

// relayout() skips a width it already has, so a change to ticks, folds or colours takes effect in
// the rows only after the width is reset here.
void InstructionsView::forgetLayout() const
{
    m_layout->width = -1;
}

// Walks the content from top to bottom with a running y, recording rectangles and adding text
// runs. A width of zero or less is measured as 420, and the result is kept until the width changes
// or the layout is forgotten.
void InstructionsView::relayout(int width) const
{
    Layout& l = *m_layout;
    if (width <= 0)
        width = 420;
    if (l.width == width)
        return;
    l.width = width;
    l.palette = RecipeViewPalette::of(this);
    l.boxes.clear();
    l.headings.clear();
    l.hairlines.clear();
    l.shown.clear();
    l.notesBox = {};

    const bool wide = m_inputs.face == RecipeViewFace::wide;
    const double scale = m_inputs.fontScale;
    const RecipeViewPalette& p = l.palette;
    const auto l10n = contextCatalogue(this);
    const QString recipeId = m_inputs.recipe.recipe.id;
    const QSet<QString> ticked = m_context.checkedItems().itemsOf(recipeId);
    const QSet<QString> folded = m_context.collapsedSections().itemsOf(recipeId);

    const RecipeListFrame frame = RecipeListFrame::of(width, m_inputs.column);
    const double left = frame.left;
    const double contentWidth = frame.width;
    double y = frame.top;
    int line = 0;
    m_text->beginLayout();

    // Neither steps nor notes: a single message sets the height. The text layout still has to be
    // closed before this early return.
    if (l.empty) {
        l.height = layoutEmptyListText(*m_text, l10n->instructionsEmpty(), frame, m_inputs.column, {recipeViewFont(this, 15, scale), p.outline});
        m_text->endLayout();
        return;
    }

    const RecipeTextSurface::Style stepStyle {recipeViewFont(this, wide ? 16 : 16.5, scale), wide ? p.onSurface : p.ink,
        wide ? 1.4 : 1.55};
    RecipeTextSurface::Style tickedStyle = stepStyle;
    tickedStyle.font.setStrikeOut(true);
    tickedStyle.color = wide ? p.outline : p.inkMuted;
    const RecipeTextSurface::Style numberStyle {
        recipeViewFont(this, wide ? 14 : 15, scale, QFont::Bold, wide ? QString() : AppTheme::displayFamily()),
        wide ? p.onTertiary : p.ink};
    const RecipeTextSurface::Style headingStyle {recipeViewFont(this, wide ? 15 : 18, scale, wide ? QFont::Bold : QFont::DemiBold),
        wide ? p.onSurface : p.ink};
    l.countFont = recipeViewFont(this, 13, scale, QFont::Medium);

    // Places one step at the current y and moves y past it, gap included. It captures y and the
    // line counter by reference, so calls must run in display order.
    const auto addStep = [&](int index, double x, double right) {
        const ShownStep& step = l.steps.at(index);
        Layout::StepBox box;
        box.step = index;
        box.ticked = ticked.contains(step.row.id);
        const double badge = wide ? 28 : 30;
        box.badge = QRectF(x, y, badge, badge);
        // The number and the step text share this line index, which makes them one line to the
        // text surface although they are separate runs.
        const int thisLine = line++;
        // The number is a run of its own, so a copied step keeps it; under a tick it is hidden.
        RecipeTextSurface::Style number = numberStyle;
        if (box.ticked)
            number.color = Qt::transparent;
        const QString digits = QString::number(step.number);
        const QFontMetricsF numberMetrics(number.font);
        const double numberWidth = numberMetrics.horizontalAdvance(digits) + 2;
        // Centres the digits on the badge: a run 18 wide starts 9 to the left of the badge's
        // centre.
        m_text->addRun(digits, QPointF(box.badge.center().x() - numberWidth / 2, box.badge.center().y() - numberMetrics.height() / 2),
            numberWidth, thisLine, number);
        const double textX = x + badge + (wide ? 12 : 14);
        const double textTop = y + (wide ? 4 : 3);
        const double textHeight = m_text->addRun(step.text, QPointF(textX, textTop), std::max(40.0, right - textX), thisLine,
            box.ticked ? tickedStyle : stepStyle);
        // The taller of badge and text decides. On the wide face, text 20 high starts 4 down and
        // ends at 24, so the 28 badge wins; text 60 high ends at 64 and wins itself.
        double bottom = std::max(y + badge, textTop + textHeight);
        if (step.photo) {
            // The indent of 40 matches the wide face's text start, 28 of badge plus 12 of gap.
            // With the text ending at 64, the photo spans 74 to 254 and the next step starts at
            // 270.
            box.photo = QRectF(x + kPhotoIndent, bottom + 10, std::max(40.0, right - x - kPhotoIndent), kPhotoHeight);
            bottom = box.photo.bottom();
        }
        l.shown.append(box);
        y = bottom + (wide ? 16 : 22);
    };

    for (const ShownStepSection& section : l.sections) {
        if (!section.heading) {
            for (int index : section.steps)
                addStep(index, left, left + contentWidth);
            continue;
        }
        const bool isFolded = isSectionFolded(section.heading->id, folded);
        // Kept from before the heading is placed, so the box drawn on the wide face encloses the
        // heading as well as its steps.
        const double boxTop = y;
        const RecipeSectionHeading heading = layoutSectionHeading(*m_text, line++, section.heading->id, section.heading->instruction,
            frame, y, wide, isFolded, false, static_cast<int>(section.steps.size()), headingStyle);
        const double lineHeight = heading.line.height();
        l.headings.append(heading);
        y += lineHeight;
        if (!wide) {
            l.hairlines.append(QLineF(left, y, left + contentWidth, y));
            if (!isFolded)
                y += 4;
        }
        // A folded section adds no step boxes or text runs, so its steps can be neither hit nor
        // selected, and its box is just the heading line.
        if (!isFolded) {
            if (wide && !section.steps.isEmpty())
                y += 4;
            // Steps sit 12 inside the box on both sides on the wide face: a content width of 600
            // leaves them 576. The touch face has no box and uses the full width.
            for (int index : section.steps)
                addStep(index, wide ? left + 12 : left, wide ? left + contentWidth - 12 : left + contentWidth);
            if (wide && !section.steps.isEmpty())
                y += 2;
        }
        if (wide) {
            l.boxes.append(QRectF(left, boxTop, contentWidth, y - boxTop));
            y += 12;
        } else {
            y += 16;
        }
    }

    if (!l.notes.isEmpty()) {
        // The extra gap separates the notes from the steps, so notes standing alone start at the
        // top of the frame.
        if (!m_inputs.recipe.steps.isEmpty())
            y += 24;
        const RecipeTextSurface::Style titleStyle {recipeViewFont(this, 22, scale, QFont::Bold, AppTheme::displayFamily()),
            wide ? p.onSurface : p.ink};
        y += m_text->addRun(l10n->notesTitle(), QPointF(left, y), contentWidth, line++, titleStyle);
        y += 12;
        const RecipeTextSurface::Style notesStyle {recipeViewFont(this, 14, scale), p.onSurface, 1.4};
        // The text is inset by 16 on each side, hence the 32 in both directions: with a content
        // width of 600 it wraps at 568, and text 50 high gets a box of 82.
        const double h = m_text->addRun(l.notes, QPointF(left + 16, y + 16), contentWidth - 32, line++, notesStyle);
        l.notesBox = QRectF(left, y, contentWidth, h + 32);
        y = l.notesBox.bottom();
    }
    y += 32;
    // Rounded up, so a fractional last line is not cut off.
    l.height = static_cast<int>(std::ceil(y + frame.bottom));
    m_text->endLayout();
}

void InstructionsView::syncPhotos()
{
    // A rescale keeps the steps and their photos, so the pictures are not loaded again.
    QStringList references;
    // Each step contributes an entry, empty if it has no photo, so adding or moving any step
    // around a photo also changes the list and keeps the widgets' indexes matched to the steps.
    for (const ShownStep& step : m_layout->steps)
        references.append(step.photo ? step.row.imagePath.value_or(QString()) : QString());
    if (references == m_photoReferences)
        return;
    m_photoReferences = references;
    qDeleteAll(m_photos);
    m_photos.clear();
    for (const ShownStep& step : m_layout->steps) {
        if (!step.photo) {
            // A null placeholder keeps later photos at their step's index; readers of the list
            // must check for it.
            m_photos.append(nullptr);
            continue;
        }
        const QString reference = step.row.imagePath.value_or(QString());
        QWidget* photo = nullptr;
        if (step.serverPhoto) {
            RecipeImageSource source;
            source.imagePath = reference;
            source.cacheHeight = kPhotoDecodeHeight;
            photo = new RecipeImage(RecipeImageServices::of(m_context), source, std::numeric_limits<double>::infinity(),
                kPhotoHeight, this);
        } else {
            auto* view = new NetworkImageView(m_context.networkImages(), {kPhotoDecodeHeight, 10, false, false}, this);
            view->setSource(reference);
            view->setCursor(Qt::PointingHandCursor);
            photo = view;
        }
        // Lets clicks pass through to this view, where targetAt() decides what a photo tap means.
        photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_photos.append(photo);
    }
}

// Moves each photo onto the rectangle the layout reserved and hides the others. Photos of folded
// steps are hidden, not deleted, so unfolding does not load them again.
void InstructionsView::placeChildren()
{
    QSet<int> shown;
    for (const Layout::StepBox& box : m_layout->shown) {
        if (box.photo.isNull() || box.step >= m_photos.size() || !m_photos.at(box.step))
            continue;
        m_photos.at(box.step)->setGeometry(box.photo.toAlignedRect());
        m_photos.at(box.step)->show();
        shown.insert(box.step);
    }
    for (int i = 0; i < m_photos.size(); ++i) {
        if (m_photos.at(i) && !shown.contains(i))
            m_photos.at(i)->hide();
    }
}

void InstructionsView::paintEvent(QPaintEvent* event)
{
    relayout(width());
    const Layout& l = *m_layout;
    const RecipeViewPalette& p = l.palette;
    const bool wide = m_inputs.face == RecipeViewFace::wide;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    paintSectionBoxes(painter, l.boxes, p);
    painter.setPen(QPen(p.hairline, 1));
    // A pen 1 wide is centred on its line, so the shift of half a pixel makes a hairline at 100
    // fill the row from 99 to 100 instead of blurring over two.
    for (const QLineF& hairline : l.hairlines)
        painter.drawLine(hairline.translated(0, -0.5));
    paintSectionHeadings(painter, l.headings, p, wide, p.tertiary, p.accent, l.countFont, m_marks);
    for (const Layout::StepBox& box : l.shown) {
        if (wide) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(box.ticked ? p.primary : p.tertiary);
            painter.drawRoundedRect(box.badge, 8, 8);
            if (box.ticked)
                recipe_marks::icon(painter, QRectF(box.badge.center() - QPointF(8, 8), QSizeF(16, 16)), QStringLiteral(":/icons/check.svg"), p.onPrimary);
        } else {
            // The touch badge fades between its ring and its filled check.
            const double ticked = m_marks.value(QStringLiteral("step:") + l.steps.at(box.step).row.id, box.ticked, 120);
            // Ring and filled check are drawn with complementary opacity: at 0.25 the ring has
            // 0.75 and the check 0.25. At either end just one of them is painted.
            if (ticked < 1) {
                painter.setOpacity(1 - ticked);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(withOpacity(p.ink, 0.2), 1.5));
                // Inset by half the 1.5 pen, so the ring's outer edge meets the badge's edge and
                // matches the filled circle.
                painter.drawEllipse(box.badge.adjusted(0.75, 0.75, -0.75, -0.75));
            }
            if (ticked > 0) {
                painter.setOpacity(ticked);
                painter.setPen(Qt::NoPen);
                painter.setBrush(p.accent);
                painter.drawEllipse(box.badge);
                recipe_marks::icon(painter, QRectF(box.badge.center() - QPointF(8.5, 8.5), QSizeF(17, 17)),
                    QStringLiteral(":/icons/check.svg"), p.onAccent);
            }
            // The painter keeps its opacity between calls, so without this reset the notes box and
            // the text would be faded too.
            painter.setOpacity(1);
        }
    }
    if (!l.notesBox.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.surfaceHighest);
        painter.drawRoundedRect(l.notesBox, 12, 12);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Text goes last because the step numbers lie on the badges and the notes on their box, which
    // would otherwise cover them.
    m_text->paint(painter, event->rect(), p.highlight, p.highlightedText);
    followMarks();
}

// The index returned is a position in shown or headings, not a step index. With a folded section
// of three steps on top, the first visible step is index 0 here but step 3 in Layout::steps.
RecipeViewPointer::Target InstructionsView::targetAt(const QPointF& point) const
{
    relayout(width());
    const Layout& l = *m_layout;
    for (int i = 0; i < l.shown.size(); ++i) {
        if (l.shown.at(i).badge.contains(point))
            return {RecipeViewPointer::Kind::tick, i};
        // A server photo is not a target of this view; a point on it falls through to the headings
        // and then to an empty target.
        if (l.shown.at(i).photo.contains(point) && !l.steps.at(l.shown.at(i).step).serverPhoto)
            return {RecipeViewPointer::Kind::photo, i};
    }
    for (int i = 0; i < l.headings.size(); ++i) {
        if (l.headings.at(i).line.contains(point))
            return {RecipeViewPointer::Kind::heading, i};
    }
    return {};
}

// Resolves the index against the current layout without measuring again, so the target must come
// from targetAt() on that same layout.
void InstructionsView::activate(const RecipeViewPointer::Target& target)
{
    const Layout& l = *m_layout;
    const QString recipeId = m_inputs.recipe.recipe.id;
    switch (target.kind) {
    case RecipeViewPointer::Kind::tick:
        m_context.checkedItems().toggle(recipeId, l.steps.at(l.shown.at(target.index).step).row.id);
        emit ticksChanged();
        break;
    case RecipeViewPointer::Kind::heading:
        m_context.collapsedSections().toggle(recipeId, l.headings.at(target.index).id);
        // Folds are announced with the same signal as ticks, so a listener cannot tell from it
        // which of the two changed.
        emit ticksChanged();
        break;
    case RecipeViewPointer::Kind::photo: {
        const QString reference = l.steps.at(l.shown.at(target.index).step).row.imagePath.value_or(QString());
        // The signal and the viewer get the same tag, built from the photo's reference, so two
        // steps using the same picture share a tag.
        const QString tag = QStringLiteral("step_image_") + reference;
        emit stepPhotoRequested(tag, reference);
        FullScreenImageViewer::show(this, tag, reference, m_context.networkImages());
        break;
    }
    default:
        break;
    }
}

} // namespace quillmere

#include "moc_instructions_view.cpp"
