#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "callgrind_section.h"
#include "platform/image_picker_client.h"
#include "platform/plugin_registry.h"
#include "services/images/file_exists_cache.h"
#include "step_bench_rows.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"
#include "ui/widgets/recipe_edit_instructions/instructions_header.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

// One keystroke in the text mode of the step editor holding the 200-step recipe of
// BM_BulkStepTextReparse200, from the key press in the box until the header's count is
// repainted: the box takes the key, the whole text is parsed against the rows of entering, the
// host gets the rows, and the count is painted. Run beside BM_BulkStepTextReparse200, the parse
// alone; the editor should add at most half of it again.

namespace {

using namespace quillmere;

void BM_StepEditorTextModeKeystroke200(benchmark::State& state)
{
    const bench::StepBenchSession& s = bench::stepBenchSession();
    QTemporaryDir dir;
    PluginRegistry registry;
    const ImagePickerClient picker(&registry, dir.filePath(QStringLiteral("picks")));
    FileExistsCache files;
    ManualClock clock(1'765'800'000'000);
    IdStamps ids(clock);

    QWidget window;
    attachTheme(&window, AppTheme::lightTheme(AppColorTheme::quillmere));
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    auto* editor = new InstructionsEditor(picker, files, ids, clock);
    scroll->setWidget(editor);
    QList<EditableStep> host = s.rows;
    QObject::connect(editor, &InstructionsEditor::stepsChanged, &window, [&host](const QList<EditableStep>& rows) {
        host = rows;
    });
    editor->setSteps(host);
    window.resize(720, 900);
    window.show();
    editor->enterTextMode();
    QApplication::processEvents();
    GrowingTextField* field = editor->bulkBox()->field();
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(int(s.typedAt));
    field->setTextCursor(cursor);
    QApplication::processEvents();
    QLabel* count = editor->header()->countLabel();

    bool typed = false;
    const bench::CallgrindSection counted(state, QStringLiteral("StepEditorTextModeKeystroke200"));
    for (auto _ : state) {
        // A letter, then its removal: each is one keystroke over the same 20 KB.
        QKeyEvent key(QEvent::KeyPress, typed ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
            typed ? QString() : QStringLiteral("x"));
        QApplication::sendEvent(field, &key);
        count->repaint();
        typed = !typed;
    }
    state.counters["rows"] = double(editor->steps().size());
    QApplication::processEvents();
}
// Under callgrind a fixed, even number of keystrokes: a letter and its removal each time.
void keystrokesUnderValgrind(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 200);
}
BENCHMARK(BM_StepEditorTextModeKeystroke200)->Apply(keystrokesUnderValgrind);

} // namespace
