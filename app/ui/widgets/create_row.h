#pragma once

#include <QAbstractButton>
#include <QString>

namespace quillmere {

// The row of a picker sheet that offers to create what the search names: a plus sign on a
// primary-container square, the line and, when given, a muted second line. Painted in the
// colours of the widget's theme at every paint, so it follows dark mode. Owned by its sheet;
// GUI thread.
class CreateRow final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateRow)

public:
    struct Look {
        int squareSize = 32;
        // The line in the theme's primary colour rather than its ink.
        bool primaryLine = false;
    };

    CreateRow(Look look, QString subtitle, QWidget* parent = nullptr);

    void setLine(const QString& line);
    QString line() const { return m_line; }
    QString subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QString m_line;
    QString m_subtitle;
};

} // namespace quillmere
