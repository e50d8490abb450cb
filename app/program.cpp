#include "app/program.h"

#include "context/app_context.h"
#include "dictionary/diction_form.h"
#include "mainwindow/vx1_cover.h"
#include "platform/screen_info.h"
#include "platform/window_owner.h"
#include "quiz/quiz_form.h"
#include "scene/face_form.h"
#include "splash/cover_pic.h"
#include "splash/preview_form.h"
#include "widgets/picture_button.h"

#include <QApplication>
#include <QTimer>

Program::Program(AppContext &context) : context_(context)
{
    // The configuration is read, and the edition decided, before any window:
    // every window is created with both at hand, whatever the order. The main
    // window, created first, shows what stopped the reading.
    const ConfigReading config = context_.readConfiguration();

    // The windows the learner cannot reach during the greeting make their
    // controls once it is over (or when first asked for), and the About
    // window its own once the cover has gone, so that the cover appears
    // without waiting for them.
    //
    // The other windows belong to the main window (transient for it), so that
    // every window manager and compositor keeps them above it.
    main_ = std::make_unique<TVx1Cover>(context_, config);
    dictionary_ = std::make_unique<TDictionForm>(context_, main_.get(), ControlsMade::WhenAsked);
    scene_ = std::make_unique<TFaceForm>(context_, main_.get(), ControlsMade::WhenAsked);
    quiz_ = std::make_unique<TQuizForm>(context_, main_.get(), ControlsMade::WhenAsked);
    cover_ = std::make_unique<TCoverPic>(context_, main_.get());
    about_ = std::make_unique<TPreviewForm>(context_, main_.get(), ControlsMade::WhenAsked);
    for (QWidget *window : windows())
        if (window != main_.get())
            BelongTo(*window, *main_);

    // The one place where the windows meet: none of them knows another.
    // The dictionary's Japanese characters follow the topic of the scene
    // handed over last.
    QObject::connect(main_.get(), &TVx1Cover::sceneRequested, scene_.get(), [this](const SceneHandOver &scene) {
        dictionary_->setLastScene(scene);
        scene_->openTopic(scene);
    });
    QObject::connect(main_.get(), &TVx1Cover::dictionaryRequested, dictionary_.get(), &TDictionForm::showList);
    QObject::connect(scene_.get(), &TFaceForm::quizRequested, quiz_.get(), [this] { bringToFront(*quiz_); });

    // Every showing of the main window greets the learner before it appears:
    // the cover window (its picture, its recording starting), then the About
    // window, each modal; the About window's button stops the recording.
    QObject::connect(main_.get(), &TVx1Cover::showing, about_.get(), [this] {
        if (skipGreeting_) {
            skipGreeting_ = false;
            return;
        }
        about_->exec();
        QTimer::singleShot(0, main_.get(), [this] { makeControls(); });
    });
    QObject::connect(about_.get(), &TPreviewForm::coverRequested, cover_.get(), [this] { cover_->ShowCover(); });
    QObject::connect(about_.get(), &TPreviewForm::entered, cover_.get(), [this] { cover_->CloseRecording(); });
}

Program::~Program() = default;

void Program::makeControls()
{
    dictionary_->makeControls();
    scene_->makeControls();
    quiz_->makeControls();
}

std::array<QWidget *, 6> Program::windows() const
{
    return {main_.get(), dictionary_.get(), scene_.get(), quiz_.get(), cover_.get(), about_.get()};
}

void Program::show(std::optional<int> topic)
{
    if (!topic) {
        main_->show();
        return;
    }
    skipGreeting_ = true;
    main_->show();
    skipGreeting_ = false;
    // From the event loop, as a learner's press comes: the main window has
    // been asked for first, so that the scene window opens over it. A button
    // the main window could not make (its configuration failed) is not
    // pressed; the main window shows why.
    QTimer::singleShot(0, main_.get(), [this, button = *topic] {
        makeControls();
        if (PictureButton *pressed = main_->topicButton(button))
            pressed->click();
    });
}

int Program::run(std::optional<int> topic)
{
    show(topic);
    return QApplication::exec();
}
