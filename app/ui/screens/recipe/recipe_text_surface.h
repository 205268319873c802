#pragma once

#include <QColor>
#include <QFont>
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

// The painted, selectable text of one recipe list view. The view lays its rows out as runs of
// text in reading order; one selection spans all of them, so a drag from one row into the next
// selects across rows, which labels in separate widgets cannot. Runs of one line are copied
// joined by a blank, lines by a line break. Owned by its view; GUI thread.
class RecipeTextSurface final {
public:
    struct Style {
        QFont font;
        QColor color;
        double lineHeight = 0; // a multiple of the font's pixel size; 0: the font's own
        bool singleLine = false; // elided at the width with an ellipsis
    };

    // Drops every run; the selection stays when the same texts come back in the same order.
    void beginLayout();
    // Adds a run laid out at width from origin, wrapping unless single-line; returns its height.
    // Formats mark parts (bold amounts) within the run.
    double addRun(const QString& text, const QPointF& origin, double width, int line, const Style& style,
        const QList<QTextLayout::FormatRange>& formats = {});
    void endLayout();

    int runCount() const { return static_cast<int>(m_runs.size()); }
    QRectF runRect(int run) const;
    QString runText(int run) const;
    int runLine(int run) const;
    // The text of each line, top to bottom.
    QStringList lines() const;

    // The nearest place in reading order to a point: inside a run's box its character, above a run
    // its start, past the last run its end. None without runs.
    std::optional<RecipeTextPosition> positionAt(const QPointF& point) const;
    void select(RecipeTextPosition anchor, RecipeTextPosition focus);
    void selectAll();
    void clearSelection();
    bool hasSelection() const;
    QString selectedText() const;

    // Paints the runs that meet the exposed rectangle, the selection in the highlight colours.
    void paint(QPainter& painter, const QRectF& exposed, const QColor& highlight, const QColor& highlightedText) const;

private:
    struct Run {
        std::unique_ptr<QTextLayout> layout;
        QString text;
        QPointF origin;
        QRectF box;
        int line = 0;
        QColor color;
    };

    std::pair<int, int> selectedRange(int run) const;

    std::vector<Run> m_runs;
    QStringList m_previousTexts;
    std::optional<RecipeTextPosition> m_anchor;
    std::optional<RecipeTextPosition> m_focus;
};

} // namespace quillmere
