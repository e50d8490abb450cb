/*
 * Sets up the About window and has the cover run before the window appears. The constructor fixes
 * its size, font and place. setVisible, on the program's showing of a hidden window, calls
 * FormShow, which emits coverRequested before the window is shown, then makes the controls if they
 * are missing and focuses the button. The button accepts the dialog and only then emits entered.
 */
#include "splash/preview_form.h"

#include "platform/font_sizes.h"
#include "platform/screen_info.h"
#include "widgets/bevel_panel.h"
#include "widgets/picture_button.h"
#include "widgets/toolkit_picture.h"

#include <QLabel>
#include <QStyle>

namespace {

const QColor kAqua(0, 255, 255);

// Makes an aqua label sized to its caption; move after adjustSize places it without changing that
// size.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, QPoint at, const QFont &font)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kAqua);
    label->setPalette(pal);
    label->adjustSize();
    label->move(at);
    return label;
}

} // namespace

TPreviewForm::TPreviewForm(AppContext &context, QWidget *parent, ControlsMade controls)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("About"));
    setFont(fontByCharHeight(QStringLiteral("System"), 13));
    setFixedSize(399, 307);
    // Closing the About window never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    centreOnScreen(*this);
    controls_.atCreation(controls);
}

void TPreviewForm::createControls()
{
    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(32, 16, 337, 217);
    Panel1->setBevelOuter(BevelKind::Lowered);
    Panel1->setBevelInner(BevelKind::Raised);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/splash/about.png")));
    ProgramIcon->move(8, 8);
    ProgramIcon->adjustSize(); // sizes itself to its picture

    ProductName = makeLabel(Panel1, "ProductName", QStringLiteral("Vocarama"), {104, 136},
                            fontByCharHeight(QStringLiteral("MS Sans Serif"), 24, true));
    Version = makeLabel(Panel1, "Version", QStringLiteral("v1.0"), {288, 152},
                        fontByCharHeight(QStringLiteral("MS Sans Serif"), 16, true));

    // The button belongs to the window, not to the panel: its top at 248 lies 15 pixels below the
    // panel's bottom edge at 16 + 217 = 233.
    OKButton = new PictureButton(PictureSide::Right, QStringLiteral("Enter the Lexidom"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(192, 248, 156, 38);
    OKButton->setFont(fontByCharHeight(QStringLiteral("MS Sans Serif"), 13, true));
    QPalette black = OKButton->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    OKButton->setPalette(black);
    // A 16-pixel apply picture from the toolkit, 22 pixels from the button's right edge and 1
    // pixel after the caption. As the default button it answers Enter.
    OKButton->setGlyph(toolkitPixmap(this, QStyle::SP_DialogApplyButton, "standardbutton-apply", 16));
    OKButton->setMargin(22);
    OKButton->setSpacing(1);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TPreviewForm::OKButtonClick);
}

void TPreviewForm::setVisible(bool visible)
{
    // The program's showing (not the window system's notice of a window
    // brought back), before the window appears and before the window system
    // is asked for it: the cover comes first.
    if (visible && isHidden())
        FormShow();
    QDialog::setVisible(visible);
}

void TPreviewForm::FormShow()
{
    emit coverRequested();
    // The cover has been and gone: the window appears now, with its controls.
    makeControls();
    // Focus is set only after makeControls, since before that call OKButton may not exist yet.
    OKButton->setFocus();
}

void TPreviewForm::OKButtonClick()
{
    // accept hides the window first, so whatever answers entered runs with the About window
    // already closed.
    accept();
    emit entered();
}
