#pragma once

#include "widgets/controls_made.h"

#include <QDialog>

class AppContext;
class PictureButton;
class BevelPanel;
class QLabel;

// The About window: the product picture and the button that leads into the
// program. Each showing first has the cover window shown, with its picture
// and recording.
class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(AppContext &context, QWidget *parent = nullptr,
                          ControlsMade controls = ControlsMade::AtCreation);

    // Makes the window's controls unless made already.
    void makeControls() { controls_.make(); }

    // "Enter the Lexidom": closes the window, then asks for the cover
    // recording to stop.
    void OKButtonClick();

    void setVisible(bool visible) override;

signals:
    // The window is being shown: the cover window is to load its picture,
    // start its recording and show itself modally. Returns when it has closed.
    void coverRequested();
    // The learner entered the program: the cover recording is to stop.
    void entered();

private:
    void createControls();
    void FormShow();

    AppContext &context_;

    // Controls, by their names in the window's design.
    BevelPanel *Panel1 = nullptr;    // white frame around the product picture
    QLabel *ProgramIcon = nullptr;   // the product picture, at its own size
    QLabel *ProductName = nullptr;   // "Vocarama"
    QLabel *Version = nullptr;       // "v1.0"
    PictureButton *OKButton = nullptr; // "Enter the Lexidom": into the program
    // Made at creation or when first asked for (createControls).
    ControlsOnce controls_{[this] { createControls(); }};
};
