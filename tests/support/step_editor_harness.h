#pragma once

#include "platform/image_picker_client.h"
#include "platform/plugin_registry.h"
#include "services/editor/editable_step.h"
#include "services/images/file_exists_cache.h"
#include "support/temp_dir.h"
#include "theme/brightness.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace quillmere {
class InstructionsEditor;
class StepCard;
} // namespace quillmere

namespace quillmere::test {

EditableStep stepRow(const QString& id, const QString& text, const QString& photo = {});
EditableStep headingRow(const QString& id, const QString& text);

// The step editor in a themed window over the real file-open plugin, hosted the way the recipe
// editor hosts it: the host keeps the reported list and hands it back after every report.
class StepEditorHarness {
public:
    explicit StepEditorHarness(Brightness brightness = Brightness::light, QSize size = {720, 900});
    ~StepEditorHarness();

    // Hands the editor a new list, as a freshly loaded recipe would.
    void load(const QList<EditableStep>& rows);
    QStringList ids() const;
    QStringList texts() const;
    StepCard* card(int index) const;
    QString picksFolder() const { return m_picker->picksFolder(); }
    QString file(const QString& name, const QByteArray& bytes) const { return m_dir.write(name, bytes); }

    // Real mouse events on a card's handle: a press, moves until the dragged card's middle is at
    // `middleY` of the list, and the release there.
    void pressHandle(int index);
    void moveDraggedMiddleTo(double middleY);
    void releaseHandle();
    // The list's y at which the middle of the dragged card makes it land in slot `slot` among the
    // other cards (0: above all of them).
    double middleForSlot(int slot) const;

    std::unique_ptr<QWidget> window;
    InstructionsEditor* editor = nullptr;
    QList<EditableStep> hostRows;
    int reports = 0;
    ManualClock clock{1'765'800'000'000};

private:
    QPoint handlePoint(double listY) const;

    TempDir m_dir;
    IdStamps m_ids{clock};
    FileExistsCache m_files;
    PluginRegistry m_registry;
    std::unique_ptr<ImagePickerClient> m_picker;
    StepCard* m_dragged = nullptr;
    double m_grabOffset = 0;
    QPoint m_lastHandlePoint;
    double m_lastListY = 0;
};

} // namespace quillmere::test
