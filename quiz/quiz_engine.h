#pragma once

#include "quiz/quiz_random.h"

#include <QColor>

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct SceneTables;

// What the quiz shows, as the window shows it. The engine knows nothing of
// widgets; the quiz window implements this.
class QuizDisplay {
public:
    virtual ~QuizDisplay() = default;
    // Answer box `box` (1..4) shows answer word `wordNo`.
    virtual void PutQuizReg(int wordNo, int box, std::string_view word) = 0;
    virtual void showQuestionWord(std::string_view word) = 0;
    // After an answer: questions shown so far, the score and its colour.
    virtual void showScore(int shown, int percent, QColor colour) = 0;
    // The last question is answered: the score message, then the window closes.
    virtual void runOver(int percent) = 0;
};

// One multiple-choice quiz over the words of a scene: as many questions as
// the scene has words, each word answered right is not asked again, three
// other words of the scene as distractors. The run works on copies of the
// scene's words made when it starts, and keeps their count: a scene opened
// during the run changes nothing until the next start.
class QuizEngine {
public:
    // Fewer words than the four boxes cannot supply three distractors.
    static constexpr int kMinWords = 4;

    explicit QuizEngine(QuizRandom random = QuizRandom()) : random_(std::move(random)) {}

    // Copies the scene's words (the foreign word asked, English answers when
    // `asksForeignWord`; the other way round otherwise) and shows the first
    // question. Returns false, showing nothing, when the scene has fewer than
    // kMinWords words.
    bool StartQuiz(const SceneTables &scene, bool asksForeignWord, QuizDisplay &display);
    // The learner pressed the button of box 1..4. Ignored when no run is going.
    void CheckAnswer(int button, QuizDisplay &display);

    bool running() const { return running_; }
    int wordCount() const { return static_cast<int>(questionWords_.size()) - 1; }
    int QuestionNo() const { return questionNo_; }
    int CorrectSlot() const { return correctSlot_; }
    const std::array<int, 5> &Choices() const { return choices_; }
    int ShownCount() const { return shownCount_; }
    int RightCount() const { return rightCount_; }
    double ScoreRatio() const { return scoreRatio_; }

    // Right answers of those shown, in percent; an exact half goes to the even
    // neighbour (1 of 8 is 12, 3 of 8 is 38).
    static int ScorePercent(int right, int shown);
    // Red below 50, yellow to 69, lime to 99, white at 100.
    static QColor scoreColour(int percent);

private:
    void PickQuestion(QuizDisplay &display);
    void ShowQuestion(QuizDisplay &display);

    QuizRandom random_;
    bool running_ = false;
    // 1-based; entry 0 unused.
    std::vector<std::string> questionWords_{1};
    std::vector<std::string> answerWords_{1};
    std::vector<bool> solved_{true};
    std::vector<bool> taken_{false};
    std::array<int, 5> choices_{};
    int correctSlot_ = 0;
    int questionNo_ = 0;
    int shownCount_ = 0;
    int rightCount_ = 0;
    double scoreRatio_ = 0;
};
