#pragma once

#include "platform/barcode_source.h"

#include <QStringList>

namespace quillmere::test {

// A camera for tests: it runs once started and detects whatever the test feeds it, one
// detection per call, as a camera that sees the codes would. Counts what it was told.
class TestBarcodeSource final : public BarcodeSource {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestBarcodeSource)

public:
    explicit TestBarcodeSource(QObject* parent = nullptr) : BarcodeSource(parent) {}

    void start() override;
    void stop() override;
    void toggleTorch() override { ++torchToggles; }

    // One detection holding these codes (a null QString is a code without text).
    void feed(const QStringList& codes);
    void feed(const QString& code) { feed(QStringList{code}); }

    int starts = 0;
    int stops = 0;
    int torchToggles = 0;
};

} // namespace quillmere::test
