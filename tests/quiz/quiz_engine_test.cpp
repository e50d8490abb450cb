/*
 * Checks the quiz engine through a fake clock and a recording display: QuizRandom is given a clock
 * function, QuizEngine draws from it, and every question, score and final score the engine pushes
 * to the display is stored for the assertions. runQuiz drives a whole run by reading CorrectSlot()
 * and answering either that slot or the one after it, so a test can fix how many answers are right
 * without knowing the draws. The tests pin the seeding and the draw sequence, the rounding and
 * colour of the score, how many questions a run asks, which words fill the four boxes, and that a
 * run keeps the scene it started with.
 */
#include "context/edition.h"
#include "quiz/quiz_engine.h"
#include "context/scene_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A clock that moves on by one millisecond at every look, from a given time.
QuizRandom tickingRandom(std::uint32_t start = 45296789)
{
    // Held by a shared pointer so that every copy of the lambda, and of the QuizRandom holding it,
    // advances one counter; the post-increment makes the first look return start and the next
    // start + 1.
    auto now = std::make_shared<std::uint32_t>(start);
    return QuizRandom([now] { return (*now)++; });
}

SceneTables sceneOf(int words)
{
    // The tables are filled from index 1 and index 0 is left empty; the en and fo prefixes let a
    // test tell which side of the scene a box shows.
    SceneTables scene;
    scene.SceneWordCount = words;
    for (int i = 1; i <= words; ++i) {
        scene.SceneEnglish[i] = "en" + std::to_string(i);
        scene.SceneForeign[i] = "fo" + std::to_string(i);
    }
    return scene;
}

// Collects what the engine shows. Box texts gather in pending and are frozen into a Question when
// the question word arrives, so a question's boxes are recorded only if the engine sends them
// before showQuestionWord.
struct RecordingDisplay : QuizDisplay {
    struct Question {
        std::string word;
        // Indexed 1 to 4 like the answer slots; element 0 stays empty.
        std::array<std::string, 5> boxes;
    };
    void PutQuizReg(int, int box, std::string_view word) override { pending.boxes[box] = std::string(word); }
    void showQuestionWord(std::string_view word) override
    {
        pending.word = std::string(word);
        questions.push_back(pending);
        pending = {};
    }
    void showScore(int shown, int percent, QColor colour) override { scores.push_back({shown, percent, colour}); }
    void runOver(int percent) override { finalScores.push_back(percent); }

    struct Score {
        int shown, percent;
        QColor colour;
    };
    Question pending;
    std::vector<Question> questions;
    std::vector<Score> scores;
    std::vector<int> finalScores;
};

enum class Answering { AllRight, AllWrong, RightEveryThird };

// Runs a whole quiz, answering as told; returns how often each word was asked.
std::map<int, int> runQuiz(QuizEngine &engine, RecordingDisplay &display, int words, Answering how)
{
    const SceneTables scene = sceneOf(words);
    EXPECT_TRUE(engine.StartQuiz(scene, false, display));
    std::map<int, int> asked;
    // The cap of 1000 bounds the loop should running() stay true, so the test ends with a failed
    // count instead of looping on.
    for (int q = 1; engine.running() && q <= 1000; ++q) {
        ++asked[engine.QuestionNo()];
        // With RightEveryThird, questions 3, 6, 9 and so on are answered right and all the others
        // wrong.
        const bool right = how == Answering::AllRight || (how == Answering::RightEveryThird && q % 3 == 0);
        // CorrectSlot() % 4 + 1 is always another slot in 1 to 4: 1 goes to 2, 2 to 3, 3 to 4 and
        // 4 back to 1.
        engine.CheckAnswer(right ? engine.CorrectSlot() : engine.CorrectSlot() % 4 + 1, display);
    }
    return asked;
}

} // namespace

TEST(QuizRandom, SeededOnceFromTheTimeOfDayAndDrawnOn)
{
    struct Case {
        std::uint32_t msOfDay;
        int n;
        int drawn[3];
    };
    // Each row fixes the three draws that one millisecond of the day yields for range n; every
    // expected draw lies between 1 and n.
    const Case cases[] = {
        {0, 48, {1, 2, 42}},          {1, 4, {1, 4, 1}},          {1, 48, {2, 42, 10}},
        {45296789, 4, {2, 2, 2}},     {45296789, 10, {5, 3, 4}},  {45296789, 48, {24, 13, 18}}, // 12:34:56.789
        {86399999, 4, {3, 4, 2}},     {86399999, 10, {8, 10, 4}}, {86399999, 48, {35, 48, 17}},
    };
    for (const Case &c : cases) {
        int looks = 0;
        QuizRandom random([&] {
            ++looks;
            return c.msOfDay;
        });
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(random.draw(c.n), c.drawn[d]) << c.msOfDay << " of " << c.n << ", draw " << d + 1;
        // The clock lambda counts its calls: one look for three draws means the seed is taken once
        // and later draws come from the generator alone.
        EXPECT_EQ(looks, 1) << "the clock is read once";
    }
}

// Draws made within one tick of the clock, as a quick machine makes them,
// still differ: consecutive questions get other words and other places.
TEST(QuizRandom, DrawsWithinOneClockTickDiffer)
{
    for (std::uint32_t now : {0u, 1000u, 45296789u, 86399999u}) {
        // A clock frozen at one value, so any difference between draws comes from the generator
        // itself.
        QuizRandom random([now] { return now; });
        std::set<int> drawn;
        // previous starts at 0, which no draw in 1 to 48 equals, so the first draw never counts as
        // a repeat.
        int repeats = 0, previous = 0;
        for (int d = 0; d < 24; ++d) {
            const int r = random.draw(48);
            repeats += r == previous;
            previous = r;
            drawn.insert(r);
        }
        // Of 24 draws from 48, at least 14 distinct values and at most 2 back-to-back repeats are
        // required.
        EXPECT_GE(drawn.size(), 14u) << "at " << now;
        EXPECT_LE(repeats, 2) << "at " << now;
    }
}

TEST(QuizEngine, ScoreHalvesGoToTheEvenNeighbour)
{
    struct Case {
        int right, shown, percent;
    };
    // Halves round to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38, 1 of 40 is 2.5 and gives 2, 3 of 40 is 7.5 and gives 8. With nothing shown the score is
    // 0 rather than a division by zero.
    const Case cases[] = {{1, 8, 12}, {3, 8, 38}, {5, 8, 62}, {7, 8, 88}, {1, 3, 33}, {2, 3, 67},
                          {1, 2, 50}, {0, 5, 0},  {5, 5, 100}, {1, 40, 2}, {3, 40, 8}, {0, 0, 0},
                          // 57.5 exactly: up to the even 58 (57.49999... in binary floating point)
                          {23, 40, 58}};
    for (const Case &c : cases)
        EXPECT_EQ(QuizEngine::ScorePercent(c.right, c.shown), c.percent) << c.right << " of " << c.shown;
}

TEST(QuizEngine, ScoreColours)
{
    // Bands: below 50 red, 50 to 69 yellow, 70 to 99 green, and only 100 white.
    const std::pair<int, QColor> cases[] = {
        {0, QColor(255, 0, 0)},   {49, QColor(255, 0, 0)}, {50, QColor(255, 255, 0)}, {69, QColor(255, 255, 0)},
        {70, QColor(0, 255, 0)}, {99, QColor(0, 255, 0)}, {100, QColor(255, 255, 255)},
    };
    for (const auto &[percent, colour] : cases)
        EXPECT_EQ(QuizEngine::scoreColour(percent), colour) << percent;
}

TEST(QuizEngine, AsksAsManyQuestionsAsTheSceneHasWordsWhateverTheAnswers)
{
    for (Answering how : {Answering::AllRight, Answering::AllWrong, Answering::RightEveryThird}) {
        for (int words : {4, 8, 13, 48}) {
            QuizEngine engine(tickingRandom());
            RecordingDisplay display;
            runQuiz(engine, display, words, how);
            // One question per word of the scene whatever the answers, and exactly one final
            // score, computed from the right answers over the word count.
            EXPECT_EQ(static_cast<int>(display.questions.size()), words);
            ASSERT_EQ(display.finalScores.size(), 1u);
            EXPECT_EQ(display.finalScores[0], QuizEngine::ScorePercent(engine.RightCount(), words));
            EXPECT_FALSE(engine.running());
        }
    }
}

TEST(QuizEngine, AllRightAsksEveryWordOnceAndEndsWhite)
{
    QuizEngine engine(tickingRandom());
    RecordingDisplay display;
    const std::map<int, int> asked = runQuiz(engine, display, 12, Answering::AllRight);
    // Twelve distinct keys each counted once: with every answer right no word is asked twice.
    EXPECT_EQ(asked.size(), 12u);
    for (const auto &[word, times] : asked)
        EXPECT_EQ(times, 1) << "word " << word;
    ASSERT_EQ(display.scores.size(), 12u);
    for (const auto &score : display.scores) {
        EXPECT_EQ(score.percent, 100);
        EXPECT_EQ(score.colour, QColor(Qt::white));
    }
    EXPECT_EQ(display.finalScores, std::vector<int>{100});
}

TEST(QuizEngine, AllWrongStaysRedAtZero)
{
    QuizEngine engine(tickingRandom(1000));
    RecordingDisplay display;
    runQuiz(engine, display, 6, Answering::AllWrong);
    for (std::size_t i = 0; i < display.scores.size(); ++i) {
        // The shown count is already 1 at the first answer, so the i-th score, counted from 0,
        // reports i + 1.
        EXPECT_EQ(display.scores[i].shown, static_cast<int>(i) + 1);
        EXPECT_EQ(display.scores[i].percent, 0);
        EXPECT_EQ(display.scores[i].colour, QColor(Qt::red));
    }
    EXPECT_EQ(display.finalScores, std::vector<int>{0});
}

TEST(QuizEngine, EachQuestionOffersItsWordAndThreeOthers)
{
    QuizEngine engine(tickingRandom(777));
    RecordingDisplay display;
    ASSERT_TRUE(engine.StartQuiz(sceneOf(5), false, display));
    for (int q = 0; q < 5; ++q) {
        const auto &choices = engine.Choices();
        // choices[0] is unused; slots 1 to 4 must hold four different words.
        const std::set<int> distinct(choices.begin() + 1, choices.end());
        EXPECT_EQ(distinct.size(), 4u);
        // The slot CorrectSlot() names holds the word being asked, and each box shows the foreign
        // text of the word in its slot.
        EXPECT_EQ(choices[engine.CorrectSlot()], engine.QuestionNo());
        for (int k = 1; k <= 4; ++k) {
            EXPECT_GE(choices[k], 1);
            EXPECT_LE(choices[k], 5);
            EXPECT_EQ(display.questions.back().boxes[k], "fo" + std::to_string(choices[k]));
        }
        EXPECT_EQ(display.questions.back().word, "en" + std::to_string(engine.QuestionNo()));
        // Slot 1 is answered whatever it holds, so some answers are right and some wrong; the loop
        // only needs the next question to appear.
        engine.CheckAnswer(1, display);
    }
}

// Over three runs every word of the scene stands among the wrong options, in
// every place, and a word answered wrongly comes back with other options or in
// other places; the wrong options are seldom the words that follow the
// question in the scene.
TEST(QuizEngine, WrongOptionsAreDrawnFromTheWholeScene)
{
    constexpr int kWords = 12;
    for (std::uint32_t start : {0u, 777u, 45296789u, 86399999u}) {
        QuizEngine engine(tickingRandom(start));
        RecordingDisplay display;
        // Each wrong option with the box it stood in, gathered over all three runs.
        std::set<std::pair<int, int>> wrongOptions; // word, box
        std::map<int, std::array<int, 5>> lastOffer;
        int sameOffers = 0, repeats = 0, following = 0;
        for (int q = 0; q < 3 * kWords; ++q) {
            // A new run starts every kWords questions, since a run asks as many questions as the
            // scene has words; lastOffer is cleared so that repeats are counted within one run.
            if (q % kWords == 0) {
                ASSERT_TRUE(engine.StartQuiz(sceneOf(kWords), false, display));
                lastOffer.clear();
            }
            const std::array<int, 5> choices = engine.Choices();
            const int question = engine.QuestionNo();
            int next = 0;
            for (int k = 1; k <= 4; ++k)
                if (k != engine.CorrectSlot()) {
                    wrongOptions.insert({choices[k], k});
                    // Counts a wrong option that is one of the three words after the question,
                    // wrapping round the scene: for question 11, option 2 gives (2 - 11 + 12) % 12
                    // = 3 and counts. A question whose three wrong options all count adds one to
                    // following.
                    next += (choices[k] - question + kWords) % kWords <= 3;
                }
            following += next == 3;
            if (auto seen = lastOffer.find(question); seen != lastOffer.end()) {
                ++repeats;
                // Whole arrays are compared, so only a repeat with the same words in the same
                // boxes counts as the same offer.
                sameOffers += seen->second == choices;
            }
            lastOffer[question] = choices;
            engine.CheckAnswer(engine.CorrectSlot() % 4 + 1, display); // always wrong
        }
        std::set<int> words;
        for (const auto &[word, box] : wrongOptions)
            words.insert(word);
        EXPECT_EQ(words.size(), std::size_t(kWords)) << "from " << start;
        std::set<int> boxes;
        for (const auto &[word, box] : wrongOptions)
            boxes.insert(box);
        EXPECT_EQ(boxes.size(), 4u) << "from " << start;
        EXPECT_EQ(sameOffers, 0) << "a wrongly answered word came back as it was, from " << start << " (" << repeats
                                 << " repeats)";
        // At most 4 of the 36 questions may offer exactly the next three words as their wrong
        // options.
        EXPECT_LE(following, 4) << "from " << start;
    }
}

TEST(QuizEngine, TheSideAskedFollowsTheLanguage)
{
    struct Case {
        const char *langKey;
        bool foreignAsked;
    };
    // The language key is matched as written: KOREAN asks the foreign word, Korean does not.
    const Case cases[] = {{"CHINESE", true}, {"KOREAN", true}, {"RUSSIAN", false}, {"ENGLISH", false},
                          {"JAPANESE", false}, {"Korean", false}};
    for (const Case &c : cases) {
        QuizEngine engine(tickingRandom());
        RecordingDisplay display;
        ASSERT_TRUE(engine.StartQuiz(sceneOf(4), Edition::of(c.langKey, "").quizAsksForeignWord(), display));
        const std::string question = display.questions.at(0).word;
        EXPECT_EQ(question.substr(0, 2), c.foreignAsked ? "fo" : "en") << c.langKey;
        // The answer boxes show the other side of the scene from the question.
        EXPECT_EQ(display.questions[0].boxes[1].substr(0, 2), c.foreignAsked ? "en" : "fo") << c.langKey;
    }
}

TEST(QuizEngine, AFirstAnswerDecidesTheColourAlone)
{
    for (bool right : {true, false}) {
        QuizEngine engine(tickingRandom());
        RecordingDisplay display;
        ASSERT_TRUE(engine.StartQuiz(sceneOf(8), false, display));
        engine.CheckAnswer(right ? engine.CorrectSlot() : engine.CorrectSlot() % 4 + 1, display);
        ASSERT_EQ(display.scores.size(), 1u);
        EXPECT_EQ(display.scores[0].percent, right ? 100 : 0);
        EXPECT_EQ(display.scores[0].colour, right ? QColor(Qt::white) : QColor(Qt::red));
    }
}

TEST(QuizEngine, OneRightOfEightEndsAtTwelve)
{
    QuizEngine engine(tickingRandom());
    RecordingDisplay display;
    ASSERT_TRUE(engine.StartQuiz(sceneOf(8), false, display));
    // Only the fifth answer is right; 1 of 8 is 12.5, rounded to the even 12, which falls in the
    // red band.
    for (int q = 1; q <= 8; ++q)
        engine.CheckAnswer(q == 5 ? engine.CorrectSlot() : engine.CorrectSlot() % 4 + 1, display);
    EXPECT_EQ(display.finalScores, std::vector<int>{12});
    EXPECT_EQ(display.scores.back().colour, QColor(Qt::red));
}

TEST(QuizEngine, FewerThanFourWordsStartNoRun)
{
    for (int words : {0, 1, 3}) {
        QuizEngine engine(tickingRandom());
        RecordingDisplay display;
        EXPECT_FALSE(engine.StartQuiz(sceneOf(words), false, display));
        EXPECT_FALSE(engine.running());
        EXPECT_TRUE(display.questions.empty());
        // With no run started, an answer must record no score.
        engine.CheckAnswer(1, display); // nothing to answer: nothing happens
        EXPECT_TRUE(display.scores.empty());
    }
}

TEST(QuizEngine, ARunKeepsTheWordsItStartedWith)
{
    SceneTables scene = sceneOf(4);
    QuizEngine engine(tickingRandom());
    RecordingDisplay display;
    ASSERT_TRUE(engine.StartQuiz(scene, false, display));
    // Another scene is opened with more words while the quiz runs.
    scene = sceneOf(30);
    // Word 1 is changed so that any text the running quiz took from the new tables would show up
    // as changed.
    scene.SceneEnglish[1] = "changed";
    // Slot 1 is answered until the run ends; only the number of questions and their words matter
    // here.
    while (engine.running())
        engine.CheckAnswer(1, display);
    EXPECT_EQ(display.questions.size(), 4u);
    for (const auto &q : display.questions)
        EXPECT_NE(q.word, "changed");
    // A fresh start takes the scene as it stands then, with the counters at 0.
    RecordingDisplay second;
    ASSERT_TRUE(engine.StartQuiz(scene, false, second));
    EXPECT_EQ(engine.wordCount(), 30);
    // ShownCount is 1 straight after a start: the first question counts as shown before any
    // answer.
    EXPECT_EQ(engine.ShownCount(), 1);
    EXPECT_EQ(engine.RightCount(), 0);
}
