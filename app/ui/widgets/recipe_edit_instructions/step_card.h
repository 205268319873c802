#pragma once

#include "services/editor/editable_step.h"
#include "services/editor/step_layout.h"

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace quillmere {

class AdaptiveSheet;
class AppContextMenu;
class Clickable;
class ElidedLabel;
class FileExistsCache;
class GrowingTextField;
class ImagePickerClient;
class StepDragHandle;
class ToolbarIconButton;

// One row of the step editor, made for one row id and kept while that row exists, wherever it
// moves. It shows a step (number badge, growing text, photo spot, menu, handle), a heading
// ("SECTION", bold title, menu, handle) or, in selection mode, a check ring and two lines of
// text. It edits nothing itself: every choice goes out as a signal and the editor changes the
// row. Owned by the step list; GUI thread.
class StepCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepCard)

public:
    enum class Face { step, heading, selection };

    static constexpr int kRadius = 12;
    static constexpr int kBarWidth = 3;
    static constexpr int kThumbnailDecodeHeight = 64;

    StepCard(QString rowId, const ImagePickerClient& picker, FileExistsCache& files, QWidget* parent = nullptr);

    const QString& rowId() const { return m_rowId; }
    // Shows the row as laid out. The text of the field is replaced only when the row's text
    // changed and the field does not already hold it, so the echo of typing keeps the cursor.
    void showRow(const EditableStep& row, const StepCardLayout& cardLayout, bool selectionMode, bool selected);

    Face face() const { return m_face; }
    const StepCardLayout& cardLayout() const { return m_layout; }
    bool isSelected() const { return m_selected; }
    // The space the list leaves below this card.
    int spacingBelow() const;

    // The field of the current face (the step's or the heading's), or null in selection mode.
    QWidget* textField() const;
    GrowingTextField* stepField() const { return m_stepField; }
    QLineEdit* headingField() const { return m_headingField; }
    QString fieldText() const;
    void focusText();

    StepDragHandle* dragHandle() const { return m_handle; }
    ToolbarIconButton* menuButton() const { return m_menu; }
    Clickable* photoSpot() const { return m_photoSpot; }
    // The text of the selection face: the step's, or the heading's in bold.
    ElidedLabel* selectionText() const;
    // Whether the spot shows the decoded photo rather than the add icon.
    bool showsThumbnail() const { return !m_thumbnail.isNull() && m_photoShown; }

    AppContextMenu* openMenu();
    AdaptiveSheet* openPhotoSheet();
    // Asks the gallery for one picture; reports its path unless the card is gone by then.
    QCoro::Task<> pickPhoto();

signals:
    void textEdited(const QString& text);
    // The new photo path, or a null text when it was removed.
    void photoChanged(const QString& path);
    void longPressed();
    void tapped();
    void convertToHeadingChosen();
    void convertToStepChosen();
    void duplicateChosen();
    void deleteChosen();
    void dragPressed(const QPointF& globalPos);
    void dragMoved(const QPointF& globalPos);
    void dragReleased(const QPointF& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setFace(Face face);
    void applyInks();
    void updatePhoto(const std::optional<QString>& path);
    QCoro::Task<> loadThumbnail(QString path);
    QRectF boxRect() const;
    void paintPhotoSpot(QPainter& painter, const QRect& rect, bool highlighted);

    QString m_rowId;
    const ImagePickerClient& m_picker;
    FileExistsCache& m_files;
    Face m_face = Face::step;
    StepCardLayout m_layout;
    bool m_selected = false;
    // The row text the card showed last, to tell an outside change from the echo of typing.
    QString m_shownText;
    bool m_hasShown = false;
    QString m_photoPath;
    bool m_photoShown = false;
    QImage m_thumbnail;
    bool m_picking = false;

    QWidget* m_lead = nullptr;
    ElidedLabel* m_sectionLabel = nullptr;
    QLineEdit* m_headingField = nullptr;
    GrowingTextField* m_stepField = nullptr;
    ElidedLabel* m_selectionText = nullptr;
    ElidedLabel* m_selectionTitle = nullptr;
    bool m_isHeader = false;
    Clickable* m_photoSpot = nullptr;
    ToolbarIconButton* m_menu = nullptr;
    StepDragHandle* m_handle = nullptr;
    QTimer m_hold;
    QPointF m_pressAt;
    bool m_pressed = false;
};

} // namespace quillmere
