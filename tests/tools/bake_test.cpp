// Runs the real vq-bake binary on small fixture sheets, recipes and particle files, the way the
// build does, and checks what lands on disk.

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = VQ_BAKE_FIXTURES;

struct Outcome {
    int status = -1;
    std::string output;
};

// Wraps a word in single quotes, so that the shell which popen starts takes it literally; a recipe
// such as "Tap & Go 1.mp3.sox" would otherwise be split at its spaces and at the ampersand. A
// quote inside the word closes the quoting, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the tool through the shell and waits for it to end. Standard error is merged into the
// output, so the tests can look for diagnostics whichever stream they were written to. A status of
// -1 means that the pipe could not be opened or that the tool did not exit normally, for instance
// because a signal ended it.
Outcome bake(const std::vector<std::string>& args) {
    std::string command = quoted(VQ_BAKE_EXE);
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    // Reads until the tool closes its end; pclose comes only after that, because a tool with more
    // to say than the pipe holds would still be writing.
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        outcome.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, so the code has to be unpacked, and it is
    // valid only after a normal exit.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Rgba {
    int r, g, b, a;
};

/// Decodes a PNG as it is stored: straight RGBA, 8 bits, no conversion.
struct Picture {
    int width = 0;
    int height = 0;
    bool storedAsRgba8 = false;
    std::vector<unsigned char> pixels;
    // Does no range check: the caller must know that the pixels were decoded and that the point
    // lies inside. Rows are stored from the top, four bytes a pixel, so (17, 12) in a picture 34
    // wide starts at byte (12 * 34 + 17) * 4 = 1700.
    Rgba at(int x, int y) const {
        const auto* p =
            &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Uses libpng's simplified reader in its two steps, header first and pixels second. A file that
// cannot be opened gives a picture of size zero with storedAsRgba8 false.
Picture readPng(const fs::path& file) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
    // The format that the header reports must be noted before the next line overwrites it with the
    // format wanted for decoding; afterwards a palette or grey file would look like RGBA too.
    picture.storedAsRgba8 = image.format == PNG_FORMAT_RGBA;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // A failure here leaves the width and height set, so only the empty pixels tell that decoding
    // failed.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) picture.pixels.clear();
    return picture;
}

// Gives each test a folder of its own, with fragments under work/ and the index and pictures under
// assets/.
class Bake : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after suite and test, so that tests run at the same time in separate
        // processes do not meet in it.
        dir = fs::temp_directory_path() / "vq-bake-tests" / (std::string(test->test_suite_name()) + "." + test->name());
        // A failed run leaves its folder behind, and old files could make a check for existence
        // pass or fail wrongly.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the files stay on disk to be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    /// Bakes each sheet into its fragment, as one build step per sheet does; returns the fragments.
    std::vector<fs::path> bakeSheets(const std::vector<fs::path>& sheets) {
        std::vector<fs::path> fragments;
        for (const auto& sheet : sheets) {
            // The whole file name goes into the fragment's name, so props.svg gives
            // work/props.svg.tsv, and baking the same sheet again in one test writes to the same
            // fragment.
            fragments.push_back(dir / "work" / (sheet.filename().string() + ".tsv"));
            const auto outcome = bake({"sheet", sheet.string(), "--common", (kFixtures / "common").string(),
                                       "--fragment", fragments.back().string()});
            // This has to be an EXPECT: the ASSERT macros return without a value, which a function
            // that returns the fragments cannot do.
            EXPECT_EQ(outcome.status, 0) << outcome.output;
        }
        return fragments;
    }

    // Joins the fragments into assets/images.tsv and leaves it to the caller to check the status,
    // since one test wants this step to fail.
    Outcome index(const std::vector<fs::path>& fragments) {
        std::vector<std::string> args{"index", "--out", (dir / "assets" / "images.tsv").string()};
        for (const auto& fragment : fragments) args.push_back(fragment.string());
        return bake(args);
    }

    fs::path dir;
};

// An index row holds the name, the size in the sheet, the size in pixels and the path. Swatch_A
// doubles from 20 x 10 to 40 x 20 and CommonUse_b grows fourfold from 8.5 x 6 to 34 x 24. The
// banner's height follows from its capped width: 100 * 4096 / 5000 = 81.92, rounded to 82.
TEST_F(Bake, SheetsBakeToIndexedPicturesWithTheirColoursAndAlpha) {
    const auto outcome = index(bakeSheets({kFixtures / "art" / "props.svg", kFixtures / "art" / "backdrop.svg"}));
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    // Sorted by name; the banner was capped at 4096 px and kept its shape.
    EXPECT_EQ(slurp(dir / "assets" / "images.tsv"),
              "Banner.png\t5000\t100\t4096\t82\timages/Banner.png\n"
              "CommonUse_b.png\t8.5\t6\t34\t24\timages/CommonUse_b.png\n"
              "Swatch_A.png\t20\t10\t40\t20\timages/Swatch_A.png\n");

    struct Sample {
        const char* file;
        int width, height, x, y;
        Rgba expected;
    };
    // The points lie away from the edges, where smoothing would blend colours. The
    // half-transparent one tells straight from premultiplied alpha: premultiplied, its red of 0x3c
    // (60) would be stored as about 30, far outside the tolerance of 1.
    const Sample samples[] = {
        {"Swatch_A.png", 40, 20, 10, 10, {0xc8, 0x3c, 0x28, 255}},     // opaque half
        {"Swatch_A.png", 40, 20, 30, 10, {0x3c, 0x78, 0xc8, 128}},     // half-transparent half, not premultiplied
        {"CommonUse_b.png", 34, 24, 17, 12, {0x20, 0xa0, 0x60, 255}},  // common def, common style
        {"Banner.png", 4096, 82, 4000, 40, {0xfd, 0xf1, 0xe4, 255}},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.file);
        const Picture picture = readPng(dir / "assets" / "images" / sample.file);
        // These are ASSERTs because at() reads without a check; a missing or wrongly sized picture
        // must end the test before it.
        ASSERT_TRUE(picture.storedAsRgba8);
        ASSERT_EQ(picture.width, sample.width);
        ASSERT_EQ(picture.height, sample.height);
        ASSERT_FALSE(picture.pixels.empty());
        const Rgba got = picture.at(sample.x, sample.y);
        EXPECT_NEAR(got.r, sample.expected.r, 1);
        EXPECT_NEAR(got.g, sample.expected.g, 1);
        EXPECT_NEAR(got.b, sample.expected.b, 1);
        EXPECT_NEAR(got.a, sample.expected.a, 1);
    }
}

TEST_F(Bake, AnIdThatLeavesItsSheetLeavesTheIndexAndTheFolder) {
    const fs::path sheet = dir / "shelf.svg";
    // The temporary stream is closed at the end of the statement, so the sheet is complete on disk
    // before the tool reads it. Opening it again truncates the old content.
    const auto write = [&](const std::string& images) {
        std::ofstream(sheet) << "<svg xmlns=\"http://www.w3.org/2000/svg\">" << images << "</svg>";
    };
    write(R"(<svg id="Jar_1" width="4" height="4"/><svg id="Jar_2" width="4" height="4"/>)");
    ASSERT_EQ(index(bakeSheets({sheet})).status, 0);
    ASSERT_TRUE(fs::exists(dir / "assets" / "images" / "Jar_2.png"));

    // The same sheet is baked again over the earlier results, as in an incremental build. Jar_2
    // must go from both the index and the folder, though its picture was there a moment ago.
    write(R"(<svg id="Jar_1" width="4" height="4"/>)");
    const auto outcome = index(bakeSheets({sheet}));
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(slurp(dir / "assets" / "images.tsv"), "Jar_1.png\t4\t4\t8\t8\timages/Jar_1.png\n");
    EXPECT_FALSE(fs::exists(dir / "assets" / "images" / "Jar_2.png"));
}

// Each sheet is sound by itself, and bakeSheets expects both to succeed. The clash can only be
// seen by the index step, which reads both fragments, and that step must leave no index behind.
TEST_F(Bake, AnIdInTwoSheetsFailsNamingBothFiles) {
    const auto outcome = index(bakeSheets({kFixtures / "dup" / "one.svg", kFixtures / "dup" / "two.svg"}));
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.output.find("one.svg"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("two.svg"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(": Twin: "), std::string::npos) << outcome.output;
    EXPECT_FALSE(fs::exists(dir / "assets" / "images.tsv"));
}

TEST_F(Bake, BrokenSourcesFailNamingTheFileAndId) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    const auto bad = [](const char* name) { return (kFixtures / "bad" / name).string(); };
    // The sheet cases share this path. None of them may create it, so no case can find a fragment
    // left by an earlier one.
    const std::string fragment = (dir / "out.tsv").string();
    const Case cases[] = {
        {{"sheet", bad("malformed.svg"), "--fragment", fragment}, {"malformed.svg: line 2: not well-formed XML"}},
        {{"sheet", bad("sizeless.svg"), "--fragment", fragment},
         {"sizeless.svg: Sizeless: needs a positive width and height"}},
        {{"sheet", bad("twice.svg"), "--fragment", fragment}, {"twice.svg: Echo: is defined twice in this sheet"}},
        {{"sheet", bad("dangling.svg"), "--fragment", fragment}, {"dangling.svg: Lost: refers to #nowhere"}},
        {{"plist", bad("broken.plist"), (dir / "broken.plist").string()},
         {"broken.plist: line 2: not well-formed XML"}},
        {{"sound", bad("typo.mp3.sox"), (dir / "typo.mp3").string(), "--work", dir.string()},
         {"typo.mp3.sox: line 2: unknown option @volume"}},
    };
    for (const auto& c : cases) {
        const auto outcome = bake(c.args);
        SCOPED_TRACE(c.args[1]);
        // Exactly 1 is asked for, not just any failure: a tool that crashed would come back from
        // bake() as -1 and fail here.
        EXPECT_EQ(outcome.status, 1) << outcome.output;
        for (const auto& text : c.mentions) EXPECT_NE(outcome.output.find(text), std::string::npos) << outcome.output;
        EXPECT_FALSE(fs::exists(fragment));
    }
}

/// Decoded peak (dBFS) and length (seconds) of a baked sound, measured with sox.
std::pair<double, double> measure(const fs::path& mp3) {
    // The null output -n makes sox decode without writing a sound, and its stats go to standard
    // error, hence the redirection.
    const std::string command = "sox " + quoted(mp3.string()) + " -n stats 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), got);
    pclose(pipe);
    // Reads the first number after the label; stod skips the blanks between them. A missing label
    // gives 99, which is above the limits that the test sets for both peak and length, so
    // unreadable output fails instead of passing unseen.
    const auto field = [&](const std::string& label) {
        const auto at = text.find(label);
        return at == std::string::npos ? 99.0 : std::stod(text.substr(at + label.size()));
    };
    return {field("Pk lev dB"), field("Length s")};
}

/// The samples a gapless decoder gives back: the frames that the MP3's header frame counts, less the
/// encoder's delay and padding that it records; -1 when the file has no such header.
long gaplessFrames(const fs::path& mp3) {
    // The samples per channel in one MPEG-1 Layer III frame.
    constexpr long kSamplesPerFrame = 1152;
    const std::string data = slurp(mp3);
    // LAME marks its header frame "Info" for a constant bit rate and "Xing" for a variable one;
    // the layout after the mark is the same. The last byte read below is at offset 143, hence the
    // 144 in the length check.
    auto at = data.find("Info");
    if (at == std::string::npos) at = data.find("Xing");
    if (at == std::string::npos || at + 144 > data.size()) return -1;
    // The cast through unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed, which would spoil the shifts and ors.
    const auto byte = [&](std::size_t i) { return static_cast<long>(static_cast<unsigned char>(data[at + i])); };
    // The lowest flag bit says that the frame count is present; without the LAME mark the delay
    // and padding fields cannot be relied on.
    if ((byte(7) & 1) == 0 || data.compare(at + 120, 4, "LAME") != 0) return -1;
    const long frames = byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11);
    // Delay and padding are 12 bits each, packed into three bytes. The bytes 24 01 b0 give a delay
    // of 0x240 = 576 and a padding of 0x1b0 = 432; with 154 frames that leaves 154 * 1152 - 576 -
    // 432 = 176400 samples, 4 s at 44100 Hz.
    const long delay = byte(141) << 4 | byte(142) >> 4;
    const long padding = (byte(142) & 0xf) << 8 | byte(143);
    return frames * kSamplesPerFrame - delay - padding;
}

TEST_F(Bake, RecipesBakeToLevelledMp3s) {
    struct Case {
        const char* recipe;
        double minSeconds, maxSeconds;
        long gapless;  // what the game decodes; -1: any length in the range
    };
    // The tune loops on its two bars at 120 beats a minute: 4 s, which is all the game must decode,
    // or a gap opens at every turn. sox itself still counts the encoder's delay and padding.
    const Case cases[] = {{"Tap & Go 1.mp3.sox", 0.05, 0.2, -1}, {"Bars.mp3.abc", 4.0, 4.1, 4 * 44100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        const fs::path recipe = kFixtures / "sounds" / c.recipe;
        // stem() drops only the last ending, so Bars.mp3.abc is baked to Bars.mp3.
        const fs::path out = dir / "sounds" / recipe.stem();
        const auto outcome = bake({"sound", recipe.string(), out.string(), "--work", (dir / "work").string()});
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        const auto [peak, seconds] = measure(out);
        // Together the two limits rule out a sound that reaches full scale and one that is silent
        // or nearly so.
        EXPECT_LT(peak, 0.0);
        EXPECT_GT(peak, -20.0);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        const long frames = gaplessFrames(out);
        EXPECT_GT(frames, 0);
        if (c.gapless >= 0) {
            EXPECT_EQ(frames, c.gapless);
        }
    }
}

}  // namespace
