#pragma once

#include "database/schema_rows.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

namespace quillmere {

class AppLocalizations;

// The recipe's facts in one framed row: preparation time, cooking time and the servings at the
// screen's scale, each only when it has a value. The servings fact is one tap target that runs
// the servings action (the screen opens the scale sheet). Two faces: on touch widths the facts
// share the width with large values; on desktop widths the frame hugs facts with marks. Holds
// no state beyond its inputs; owned by the recipe screen; GUI thread.
class RecipeMetaInfoCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeMetaInfoCard)

public:
    struct Fact {
        QString mark;  // icon resource
        QString label; // as written in the catalogue; drawn in capitals
        QString value;
        bool hasAction = false;
    };

    RecipeMetaInfoCard(const Recipe& recipe, double scale, std::function<void()> servingsAction, bool desktop,
        QWidget* parent = nullptr);

    // The facts of a recipe at a scale, in their order, with the labels of the catalogue.
    static QList<Fact> factsOf(const AppLocalizations& l10n, const Recipe& recipe, double scale, const QString& prepLabel,
        const QString& cookLabel, const QString& servingsLabel);

    const QList<Fact>& facts() const { return m_facts; }
    bool isDesktopFace() const { return m_desktop; }
    // The box of each fact in the card, in fact order.
    QList<QRectF> factRects() const;
    // The colour a fact's value is drawn in.
    QColor valueColor(const Fact& fact) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont labelFont() const;
    QFont valueFont() const;
    double factWidth(const Fact& fact) const;
    double measureFact(const Fact& fact) const;
    double cardHeight() const;
    int factAt(const QPointF& point) const;

    QList<Fact> m_facts;
    double m_scale = 1.0;
    std::function<void()> m_servingsAction;
    bool m_desktop = false;
    int m_hovered = -1;
    // Fact widths in the font they were measured in: sizing and painting ask for each of them
    // several times, and measuring shapes the texts again.
    mutable QFont m_measuredFont;
    mutable QList<double> m_widths;
};

} // namespace quillmere
