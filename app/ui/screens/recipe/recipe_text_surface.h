#pragma once

#include <QColor>
#include <QFont>
#include <QMultiHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <compare>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace quillmere {

// A place in the painted text of a recipe view: which run and which character boundary in it.
struct RecipeTextPosition {
    int run = 0;
    int offset = 0;
    auto operator<=>(const RecipeTextPosition&) const = default;
};

// The painted, selectable text of one recipe list view. The view lays its rows out as runs of text
// in reading order; one selection spans all of them, so a drag from one row into the next selects
// across rows, which labels in separate widgets cannot. Runs of one line are copied joined by a
// blank, lines by a line break. A run whose text, width and style are those of a run of one of the
// last few layouts takes that run's laid-out lines: a stepper press lays out only the lines whose
// amounts changed, and a box layout asking for the height at a few widths in turn lays out each
// width once. (QTextLayout shapes again whenever its lines are broken again, so a new width costs a
// whole layout.) Owned by its view; GUI thread.
class RecipeTextSurface final {
public:
    struct Style {
        QFont font;
        QColor color;
        double lineHeight = 0; // a multiple of the font's pixel size; 0: the font's own
        bool singleLine = false; // elided at the width with an ellipsis
    };

    // The height of one line of text in the style.
    static double lineStep(const Style& style);

    // Drops every run, keeping their laid-out lines for the next layouts to take; the selection
    // stays when the same texts come back in the same order.
    void beginLayout();
    // Adds a run laid out at width from origin, wrapping unless single-line; returns its height.
    // Formats mark parts (bold amounts) within the run.
    double addRun(const QString& text, const QPointF& origin, double width, int line, const Style& style,
        const QList<QTextLayout::FormatRange>& formats = {});
    void endLayout();
    // The width text takes in a font on one line, remembered while the surface lives: headings
    // and link titles keep their text across a rescale, and measuring shapes the text again.
    double naturalWidth(const QString& text, const QFont& font);

    int runCount() const { return static_cast<int>(m_runs.size()); }
    QRectF runRect(int run) const;
    QString runText(int run) const;
    int runLine(int run) const;
    // The text of each line, top to bottom.
    QStringList lines() const;
    // How many runs of the last layout were not taken from this surface's own recent layouts.
    int laidOutRuns() const { return m_laidOutRuns; }

    // The nearest place in reading order to a point: inside a run's box its character, above a run
    // its start, past the last run its end. None without runs.
    std::optional<RecipeTextPosition> positionAt(const QPointF& point) const;
    void select(RecipeTextPosition anchor, RecipeTextPosition focus);
    // Selects the word at a place in a run (a double click); nothing when the place is not on a
    // word. Whether a word was selected.
    bool selectWordAt(RecipeTextPosition position);
    void selectAll();
    void clearSelection();
    bool hasSelection() const;
    QString selectedText() const;

    // Paints the runs that meet the exposed rectangle, the selection in the highlight colours.
    void paint(QPainter& painter, const QRectF& exposed, const QColor& highlight, const QColor& highlightedText) const;

private:
    // What a run's lines depend on; the colour and the place do not count.
    struct Shape {
        QString source;
        double width = 0;
        QFont font;
        double lineHeight = 0;
        bool singleLine = false;
        QList<QTextLayout::FormatRange> formats;
        bool operator==(const Shape&) const = default;
    };
    struct Run {
        std::unique_ptr<QTextLayout> layout;
        Shape shape;
        QString text;
        QPointF origin;
        QSizeF size;
        QRectF box;
        int line = 0;
        QColor color;
        int generation = 0;
    };
    struct Measured {
        QString text;
        QFont font;
        double width = 0;
    };
    static constexpr int kKeptLayouts = 4;
    static constexpr int kKeptWidths = 64;

    std::pair<int, int> selectedRange(int run) const;
    // A kept run with the same lines; null if none.
    Run* takeLaidOut(const Shape& shape);
    static void layOut(Run& run, const Style& style);

    std::vector<Run> m_runs;
    // Runs of the last kKeptLayouts layouts not taken again yet.
    std::vector<Run> m_kept;
    QMultiHash<QString, int> m_keptBySource;
    std::vector<Measured> m_widths;
    int m_generation = 0;
    int m_laidOutRuns = 0;
    QStringList m_previousTexts;
    std::optional<RecipeTextPosition> m_anchor;
    std::optional<RecipeTextPosition> m_focus;
};

} // namespace quillmere
