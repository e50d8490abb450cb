/*
 * Builds the fixed-size cover dialog (a white sunken panel holding the picture and title labels,
 * plus a button that accepts) and shows it modally after loading the cover picture and starting
 * its recording. If either load throws, ShowCover reports the error and returns without showing
 * the dialog. The outer size, frame included, is fixed, so fitFrame shrinks the client area by the
 * frame margins once the window system reports them and recentres the window.
 */
#include "splash/cover_pic.h"

#include "context/app_context.h"
#include "context/config_reader.h"
#include "core/input_error.h"
#include "platform/font_sizes.h"
#include "platform/jpeg_image.h"
#include "core/media_player.h"
#include "platform/message_service.h"
#include "platform/picture_file.h"
#include "platform/screen_info.h"
#include "splash/centred_picture.h"
#include "widgets/picture_button.h"
#include "widgets/toolkit_picture.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

const QColor kTitleTeal(0, 128, 128);
// The recording's first samples are left out.
constexpr long kRecordingStart = 45;

// adjustSize fits the label to its caption and font, since each label is given only a position.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, QPoint at, const QFont &font,
                  QColor colour)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->adjustSize();
    label->move(at);
    return label;
}

// The picture the window carries in its design, shown until the cover is
// loaded (read only should it be shown: the cover is loaded before the
// window first appears).
QImage placeholderPicture()
{
    // Read from the program's Qt resources; a file that cannot be opened or decoded yields a null
    // image, which paintEvent leaves blank.
    QFile file(QStringLiteral(":/splash/cover_placeholder.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return DecodeJpeg(file.readAll(), "cover_placeholder.jpg");
    } catch (const InputError &) {
        return {};
    }
}

} // namespace

TCoverPic::TCoverPic(AppContext &context, QWidget *parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("CoverPic"));
    setWindowTitle(QStringLiteral("Vocarama - Russian"));
    setFont(fontByCharHeight(QStringLiteral("MS Sans Serif"), 11));
    // Without a frame (or before the window system tells it) the client area
    // is the whole outer size.
    setFixedSize(kOuterSize);
    // Closing the cover never ends the program, whatever else is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(18, 10, 352, 343);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    // Without auto-fill the palette's white window colour would not be painted behind the panel.
    Panel1->setAutoFillBackground(true);

    Image1 = new CentredPicture(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(15, 14, 324, 204);
    Image1->setPictureSource(placeholderPicture);

    ProductName = makeLabel(Panel1, "ProductName", QStringLiteral("Vocarama"), {28, 230},
                            fontByCharHeight(QStringLiteral("MS Sans Serif"), 24, true), kTitleTeal);
    Version = makeLabel(Panel1, "Version", QStringLiteral("v1.1"), {54, 260},
                        fontByCharHeight(QStringLiteral("MS Sans Serif"), 16, true), kTitleTeal);

    OKButton = new PictureButton(PictureSide::Right, QStringLiteral("    Click Here"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(220, 244, 129, 32);
    OKButton->setCursor(Qt::PointingHandCursor);
    OKButton->setFont(fontByCharHeight(QStringLiteral("MS Sans Serif"), 19, true));
    QPalette teal = OKButton->palette();
    teal.setColor(QPalette::ButtonText, kTitleTeal);
    OKButton->setPalette(teal);
    OKButton->setGlyph(toolkitPixmap(this, QStyle::SP_ArrowForward, "right", 16));
    OKButton->setMargin(12);
    OKButton->setSpacing(0);
    OKButton->setDefault(true);
    // The button belongs to the dialog but overlaps the panel made before it, so it is raised to
    // stay above that panel.
    OKButton->raise();
    connect(OKButton, &QPushButton::clicked, this, &TCoverPic::OKButtonClick);

    // Without a player factory there is no player, and StartRecording and CloseRecording then do
    // nothing.
    if (context_.services.makeMediaPlayer)
        MediaPlayer1 = context_.services.makeMediaPlayer();

    centreOnScreen(*this);
}

TCoverPic::~TCoverPic() = default;

void TCoverPic::ShowCover()
{
    // Both steps may throw; any std::exception becomes an error message, and the dialog is then
    // never shown.
    try {
        LoadCoverPicture();
        StartRecording();
    } catch (const std::exception &error) {
        context_.messages().showError(QString::fromLocal8Bit(error.what()));
        return;
    }
    OKButton->setFocus();
    // exec blocks in a modal loop until the button accepts or the window is closed.
    exec();
}

void TCoverPic::LoadCoverPicture()
{
    const std::string &name = context_.basic.CoverPictureFile.str();
    if (name.empty())
        throw InputError(kConfigFileName, 0, "no cover picture is named");
    Image1->setPicture(LoadPictureFile(context_.resolve(name), name));
}

void TCoverPic::StartRecording()
{
    if (!MediaPlayer1)
        return;
    const std::string &name = context_.basic.CoverSoundFile.str();
    if (name.empty())
        throw InputError(kConfigFileName, 0, "no cover recording is named");
    MediaPlayer1->open(context_.resolve(name), name);
    // Positions are given in samples from here on, so playback runs from sample 45 to the
    // recording's length.
    MediaPlayer1->setTimeFormatSamples();
    // The play returns at once; the recording runs to its end while the
    // learner uses the windows.
    MediaPlayer1->play(kRecordingStart, MediaPlayer1->length(), {.wait = false, .notify = false});
}

void TCoverPic::CloseRecording()
{
    if (MediaPlayer1)
        MediaPlayer1->close();
}

bool TCoverPic::event(QEvent *event)
{
    // The base class handles the event first and its result is returned unchanged; fitting the
    // frame is only added to it.
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // The frame comes with the window manager's answer to the mapping.
        QTimer::singleShot(100, this, &TCoverPic::fitFrame);
        // The Show also fits at once, in case the frame margins are already known.
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::WindowActivate:
        // Moves and activation fit again; fitFrame returns early once the size is right, so
        // repeated calls change nothing.
        fitFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TCoverPic::fitFrame()
{
    const QWindow *window = windowHandle();
    if (!window || !isVisible())
        return;
    const QMargins frame = window->frameMargins();
    // For example, side margins of 4 with a top of 23 and a bottom of 4 give a client 8 narrower
    // and 27 shorter than kOuterSize.
    const QSize client(kOuterSize.width() - frame.left() - frame.right(),
                       kOuterSize.height() - frame.top() - frame.bottom());
    // Stops when the size already fits, or when the margins would leave no room at all.
    if (client == size() || client.width() <= 0 || client.height() <= 0)
        return;
    setFixedSize(client);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(0, 0), kOuterSize);
        // Centres the outer rectangle, frame included, on the primary screen's available area;
        // move places the frame's top-left corner for a top-level window.
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
}

void TCoverPic::OKButtonClick()
{
    accept();
}
