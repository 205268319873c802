#pragma once

#include "services/editor/bulk_step_text.h"
#include "services/editor/editable_step.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class BulkStepsBox;
class Clock;
class DashedAddButton;
class EmptyStepsState;
class FileExistsCache;
class IdStamps;
class ImagePickerClient;
class InstructionsHeader;
class StepCard;
class StepCardList;
class StepDeleteBar;

// The steps tab of the recipe editor: the rows (steps and section headings) as cards to type
// in, reorder by their handles, convert, duplicate, delete and give photos, or all at once as
// one plain text. It works on its own list and reports the whole list after every change; the
// recipe editor keeps that list and hands it back, and only a different list replaces the rows.
// A long press on a card (outside its text) or Ctrl+click chooses rows for deleting together.
// Made by the recipe editor page, UI thread.
class InstructionsEditor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstructionsEditor)

public:
    InstructionsEditor(const ImagePickerClient& picker, FileExistsCache& files, IdStamps& ids, const Clock& clock,
        QWidget* parent = nullptr);
    ~InstructionsEditor() override;

    // Takes the rows unless they are the list this editor last reported (or was given).
    void setSteps(const QList<EditableStep>& steps);
    const QList<EditableStep>& steps() const { return m_steps; }

    bool isTextMode() const { return m_bulk.has_value(); }
    bool isSelectionMode() const { return m_selectionMode; }
    const QSet<QString>& selectedIds() const { return m_selectedIds; }

    void enterTextMode();
    void leaveTextMode();
    void addStep();
    void addSection();
    // Asks first; Cancel changes nothing.
    QCoro::Task<> removeRows(QStringList ids);
    // A drop at newIndex, counted in the list before the drag.
    void reorder(int oldIndex, int newIndex);
    void startSelection(const QString& id);
    void toggleSelection(const QString& id);
    void selectAll();
    void clearSelection();

    // The card of a row, or null (none for rows that are gone).
    StepCard* cardFor(const QString& id) const { return m_cards.value(id); }
    InstructionsHeader* header() const { return m_header; }
    BulkStepsBox* bulkBox() const { return m_bulkBox; }
    StepCardList* cardList() const { return m_list; }
    EmptyStepsState* emptyState() const { return m_empty; }
    DashedAddButton* addStepButton() const { return m_addStep; }
    DashedAddButton* addSectionButton() const { return m_addSection; }
    StepDeleteBar* deleteBar() const { return m_deleteBar; }
    // How often the cards were rebuilt, for the tests.
    int cardRebuilds() const { return m_rebuilds; }

signals:
    void stepsChanged(const QList<EditableStep>& steps);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    StepCard* makeCard(const QString& id);
    void rebuild();
    void showChrome();
    void report();
    qsizetype indexOf(const QString& id) const;
    void updateText(const QString& id, const QString& text);
    void updatePhoto(const QString& id, const QString& path);
    void convert(const QString& id, bool toHeading);
    void duplicate(const QString& id);
    void focusLater(const QString& id);
    void readBulkText();

    const ImagePickerClient& m_picker;
    FileExistsCache& m_files;
    IdStamps& m_ids;
    const Clock& m_clock;
    QList<EditableStep> m_steps;
    bool m_hasSteps = false;
    QHash<QString, StepCard*> m_cards;
    QSet<QString> m_selectedIds;
    bool m_selectionMode = false;
    // The rows as they were on entering the text mode; set only in text mode.
    std::optional<BulkStepText> m_bulk;
    bool m_fillingBulkText = false;
    // The box's count of edits when its text was last parsed; none since entering the text mode.
    std::optional<quint64> m_parsedEdits;
    int m_rebuilds = 0;

    InstructionsHeader* m_header = nullptr;
    BulkStepsBox* m_bulkBox = nullptr;
    StepCardList* m_list = nullptr;
    EmptyStepsState* m_empty = nullptr;
    QWidget* m_addRow = nullptr;
    DashedAddButton* m_addStep = nullptr;
    DashedAddButton* m_addSection = nullptr;
    StepDeleteBar* m_deleteBar = nullptr;
};

} // namespace quillmere
