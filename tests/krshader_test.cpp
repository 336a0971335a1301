/*
 * Tests KRShader against a headless GL context by building programs from shader files and
 * comparing what it prints and links with what the GL itself reports. Fixture tests write sources
 * into a fresh temporary folder and build a KRShader from the paths while standard output is
 * captured. `judge` compiles and links the same sources by hand, so each expected error line is
 * made from the driver's own logs. Other tests draw with the default program and read pixels back,
 * count driver calls for uniform lookups, and check that both shipped shader folders build. One
 * folder test reruns this binary in a forked child under Mesa version overrides, so the GLSL 1.30
 * folder is exercised as well.
 */
#include "krshader.h"

#include "krerror.h"
#include "krglcalls.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder the game takes for the context's shading-language version.
std::string folderForContext()
{
    // atof reads only the leading number of the version string, so "1.30 …" gives 1.3 and picks
    // shaders/3.1, while "3.30 …" gives 3.3 and picks shaders/3.3; a GL context must be current.
    const double version = std::atof(reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)));
    return version <= 1.3 ? "shaders/3.1" : "shaders/3.3";
}

std::string redLine(const std::string& red, const std::string& log)
{
    // Builds the expected printed form: the heading in bold red, a colour reset, a space, the log,
    // then a space and a newline; for example redLine("X", "L") is ESC[01;31mX ESC[0m L followed
    // by a space and a newline.
    return "\x1b[01;31m" + red + "\x1b[0m " + log + " \n";
}

// What the GL itself says of a pair of sources, compiled and linked by hand.
struct Verdict {
    // The three logs are filled only when their step fails, so an empty string means that stage
    // compiled or the program linked.
    std::string vertexLog;
    std::string fragmentLog;
    std::string linkLog;
    // The GL's own length of the vertex log, queried whatever the status, so a test can show the
    // log is longer than the 1024-byte buffer.
    GLint fullVertexLogLength = 0;
};

Verdict judge(const std::string& vertexSource, const std::string& fragmentSource)
{
    Verdict verdict;
    // glGetShaderInfoLog writes at most 1023 characters plus a terminator here, and `length`
    // excludes the terminator, so the string holds exactly what the GL returned.
    char log[1024];
    GLsizei length = 0;
    GLint status = 0;
    // The lambda shares status, length and log by reference, so each call overwrites them; status
    // is read right after each query, before the next call.
    const auto compile = [&](GLenum type, const std::string& source, std::string& out) {
        const GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (status == 0) {
            glGetShaderInfoLog(shader, sizeof log, &length, log);
            out.assign(log, static_cast<size_t>(length));
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, verdict.vertexLog);
    glGetShaderiv(vertex, GL_INFO_LOG_LENGTH, &verdict.fullVertexLogLength);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, verdict.fragmentLog);
    // Links even when a stage failed, because KRShader is expected to print a link line after
    // compile failures and that log must come from the same driver.
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 0) {
        glGetProgramInfoLog(program, sizeof log, &length, log);
        verdict.linkLog.assign(log, static_cast<size_t>(length));
    }
    // Every object made here is deleted, so judge leaves no programs or shaders behind.
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return verdict;
}

bool linked(const KRShader& shader)
{
    GLint status = 0;
    // Reads the link status of KRShader's program straight from the GL rather than trusting
    // anything KRShader reports.
    glGetProgramiv(shader.program, GL_LINK_STATUS, &status);
    return status != 0;
}

// Has no final newline, so reading a file must keep a last line with no line break.
const std::string kVertex =
    "#version 330 core\n"
    "layout (location = 0) in vec3 position;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vec4(position, 1.0);\n"
    "}";  // no line break after the last line
const std::string kFragment =
    "#version 330 core\n"
    "out vec4 colour;\n"
    "void main() { colour = vec4(1.0); }\n";
// Fails to compile on an undeclared name; kBadFragment fails by assigning a vec3 to a vec4 output.
const std::string kBadVertex = "#version 330 core\nvoid main() { gl_Position = undefinedThing; }\n";
const std::string kBadFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec3(1.0); }\n";
// Compiles, but a program needs a main in every stage.
const std::string kFragmentWithoutMain =
    "#version 330 core\n"
    "out vec4 colour;\n"
    "void paint() { colour = vec4(1.0); }\n";

class KRShaderTest : public ::testing::Test {
protected:
    KRShaderTest()
    {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array rather
        // than a literal.
        char pattern[] = "/tmp/krshader_test.XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~KRShaderTest() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir_ / name;
        // Binary mode writes NUL bytes unchanged; the temporary stream is closed at the end of
        // this statement, so the file is complete before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Builds a program and returns what it wrote on standard output.
    std::string build(const std::string& vertexPath, const std::string& fragmentPath, bool expectLinked)
    {
        ::testing::internal::CaptureStdout();
        {
            // The inner scope destroys the shader before the capture ends, so anything printed on
            // destruction is also compared.
            const KRShader shader(vertexPath, fragmentPath);
            // A program object is expected to exist even when linking fails.
            EXPECT_NE(shader.program, 0u);
            EXPECT_EQ(linked(shader), expectLinked);
        }
        return ::testing::internal::GetCapturedStdout();
    }

    KRTestGLContext context_{64, 64};
    fs::path dir_;
};

TEST_F(KRShaderTest, DefaultProgramDrawsWhereTheMatricesPutIt)
{
    ::testing::internal::CaptureStdout();
    const std::string folder = folderForContext();
    KRShader shader(folder + "/default.vert", folder + "/default.frag");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(linked(shader));

    // Three vertices spanning x from -0.2 to 0.2, tightly packed as three floats each, matching
    // the stride of 12 below.
    const float triangle[] = {-0.2f, -0.2f, 0.0f, 0.2f, -0.2f, 0.0f, 0.0f, 0.2f, 0.0f};
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glEnableVertexAttribArray(0);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    shader.useProgram();
    // The model moves the triangle right by a quarter of the window; camera
    // and projection are the identity.
    krUniformMatrix4(glGetUniformLocation(shader.program, "model"),
                     glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.0f, 0.0f)));
    krUniformMatrix4(glGetUniformLocation(shader.program, "camera"), glm::mat4(1.0f));
    krUniformMatrix4(glGetUniformLocation(shader.program, "projection"), glm::mat4(1.0f));
    glUniform4f(glGetUniformLocation(shader.program, "diffuseColor"), 0.0f, 1.0f, 0.0f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);

    // Shifted by 0.5, the triangle spans NDC x 0.3 to 0.7, about pixels 42 to 54 of 64. Pixel 48
    // (NDC ≈0.52) lies inside it, pixel 32 is the window centre where the unmoved triangle would
    // be, and pixel 16 is off to the left.
    const auto inside = context_.readPixel(48, 30);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(context_.readPixel(32, 30).g, 0);
    EXPECT_EQ(context_.readPixel(16, 30).g, 0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(KRShaderTest, ReadsTheWholeFileUpToANulByte)
{
    const std::string vertex = write("last.vert", kVertex);
    // The text after the NUL is not GLSL, so a build with no output and a linked program shows
    // that nothing past the NUL reaches the compiler.
    const std::string fragment = write("nul.frag", kFragment + std::string(1, '\0') + "this is not GLSL {\n");
    EXPECT_EQ(build(vertex, fragment, true), "");
}

TEST_F(KRShaderTest, VertexCompileErrorPrintsItsLineThenTheLinkLine)
{
    // The expected logs come from the same driver, and the assertions make sure the sources really
    // fail before KRShader's output is compared.
    const Verdict verdict = judge(kBadVertex, kFragment);
    ASSERT_FALSE(verdict.vertexLog.empty());
    ASSERT_FALSE(verdict.linkLog.empty());
    const std::string vertex = write("bad.vert", kBadVertex);
    const std::string fragment = write("good.frag", kFragment);
    // The vertex line comes first and the link line second; the link heading carries its own
    // newline before the colour reset.
    EXPECT_EQ(build(vertex, fragment, false),
              redLine("ERROR! File: " + vertex + ". Vertex shader compilation failed", verdict.vertexLog) +
                  redLine("ERROR! Shader link failed\n", verdict.linkLog));
}

TEST_F(KRShaderTest, LinkErrorAloneNamesNoFile)
{
    // Both stages compile and only the link fails, so the single expected line names no file.
    const Verdict verdict = judge(kVertex, kFragmentWithoutMain);
    ASSERT_TRUE(verdict.vertexLog.empty());
    ASSERT_TRUE(verdict.fragmentLog.empty());
    ASSERT_FALSE(verdict.linkLog.empty());
    const std::string vertex = write("good.vert", kVertex);
    const std::string fragment = write("nomain.frag", kFragmentWithoutMain);
    EXPECT_EQ(build(vertex, fragment, false), redLine("ERROR! Shader link failed\n", verdict.linkLog));
}

TEST_F(KRShaderTest, BothCompileErrorsGiveThreeLinesInOrder)
{
    // Both stages fail, and the expected lines follow the order vertex, fragment, link.
    const Verdict verdict = judge(kBadVertex, kBadFragment);
    ASSERT_FALSE(verdict.fragmentLog.empty());
    const std::string vertex = write("bad.vert", kBadVertex);
    const std::string fragment = write("bad.frag", kBadFragment);
    EXPECT_EQ(build(vertex, fragment, false),
              redLine("ERROR! File: " + vertex + ". Vertex shader compilation failed", verdict.vertexLog) +
                  redLine("ERROR! File: " + fragment + ". Fragment shader compilation failed", verdict.fragmentLog) +
                  redLine("ERROR! Shader link failed\n", verdict.linkLog));
}

TEST_F(KRShaderTest, LongCompileLogIsPrintedAsTheGLCutsIt)
{
    std::string source = "#version 330 core\nvoid main()\n{\n";
    // Sixty undefined names make a log longer than the buffer, and judge's copy is cut to exactly
    // 1023 characters.
    for (int i = 0; i < 60; ++i) {
        source += "    float value" + std::to_string(i) + " = undefinedName" + std::to_string(i) + ";\n";
    }
    source += "    gl_Position = vec4(0.0);\n}\n";
    const Verdict verdict = judge(source, kFragment);
    ASSERT_GT(verdict.fullVertexLogLength, 1024);
    ASSERT_EQ(verdict.vertexLog.size(), 1023u);
    const std::string vertex = write("long.vert", source);
    const std::string fragment = write("good.frag", kFragment);
    const std::string output = build(vertex, fragment, false);
    // The log itself contains newlines, so only the text up to the first newline (heading plus the
    // start of the log) is compared exactly.
    EXPECT_EQ(output.substr(0, output.find('\n') + 1),
              redLine("ERROR! File: " + vertex + ". Vertex shader compilation failed", verdict.vertexLog)
                  .substr(0, output.find('\n') + 1));
    // The whole cut log followed by " \n" must appear, so KRShader prints the same truncation the
    // GL gives for a 1024-byte buffer.
    EXPECT_NE(output.find(verdict.vertexLog + " \n"), std::string::npos);
}

TEST_F(KRShaderTest, FileThatCannotBeReadIsFatalAndPrintsNothing)
{
    const std::string good = write("good.vert", kVertex);
    const std::string missing = (dir_ / "missing.frag").string();
    const struct {
        std::string vertex;
        std::string fragment;
        std::string message;
    } cases[] = {
        {missing, good, "Cannot open file `" + missing + "' in mode `r' (No such file or directory)"},
        {good, missing, "Cannot open file `" + missing + "' in mode `r' (No such file or directory)"},
        {dir_.string(), good, "Cannot read file `" + dir_.string() + "' (Is a directory)"},
    };
    // The three cases are a missing vertex file, a missing fragment file and a folder given as the
    // vertex file; the folder case expects a read error rather than an open error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ::testing::internal::CaptureStdout();
        try {
            KRShader shader(c.vertex, c.fragment);
            ADD_FAILURE() << "no error";
        } catch (const KRFatalError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Empty output means the error is thrown before any log line is printed.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
}

TEST_F(KRShaderTest, MissingFileEndsTheProgramWithStatus1)
{
    // The threadsafe style reruns this test binary from the start for the death test, instead of
    // continuing the forked process as it is.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string good = write("good.frag", kFragment);
    const std::string missing = (dir_ / "nowhere.vert").string();
    // As the entry function handles an uncaught fatal error.
    const auto entry = [&] {
        try {
            KRShader shader(missing, good);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::exit(1);
        }
        std::exit(0);
    };
    // The regex is matched against standard error; ".*" stands for the temporary folder prefix,
    // and dots and parentheses are escaped.
    EXPECT_EXIT(entry(), ::testing::ExitedWithCode(1), "Cannot open file `.*nowhere\\.vert' in mode `r' \\(No such");
}

// Uniform locations are the driver's, per program, -1 for a name the program
// lacks; each name is asked of the driver once, later draws reuse it.
TEST_F(KRShaderTest, UniformLocationsAreThoseOfTheirProgramAndAskedOnce)
{
    KRGLCallCounter<krgl_glGetUniformLocation> asked;
    const auto driver = asked.driver();
    const std::string folder = folderForContext();
    const KRShader light(folder + "/light.vert", folder + "/light.frag");
    const KRShader sky(folder + "/skybox.vert", folder + "/skybox.frag");
    const std::vector<std::pair<const KRShader*, std::string>> cases = {
        {&light, "model"},          {&light, "camera"},       {&light, "light.position"},
        {&light, "diffuseColor"},   {&light, "noSuchName"},   {&sky, "camera"},
        {&sky, "projection"},       {&sky, "skybox"},         {&sky, "diffuseColor"},
    };
    // The count is reset only after both programs are built, so only lookups in the loop count.
    // Nine calls are expected after the first pass and still nine after the second, so the second
    // pass is served entirely from the cache.
    asked.reset();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [program, name] : cases) {
            // A name built afresh each time: the cache compares the text.
            const std::string copy = name;
            EXPECT_EQ(program->uniformLocation(copy.c_str()), driver(program->program, name.c_str()))
                << name << " in program " << program->program << ", pass " << pass;
        }
        EXPECT_EQ(asked.calls(), static_cast<int>(cases.size())) << "pass " << pass;
    }
    EXPECT_EQ(light.uniformLocation("noSuchName"), -1);
    // The two programs give "camera" different locations, so a cache keyed by name alone would
    // return the wrong one here.
    EXPECT_NE(light.uniformLocation("camera"), sky.uniformLocation("camera"));
}

// Every program of the folder that the game picks for this context compiles
// and links without a line. Run again in a child under a GLSL 1.30 context
// by the test below.
TEST(KRShaderFolders, EveryProgramOfTheContextsFolderBuilds)
{
    KRTestGLContext context(64, 64);
    const std::string folder = folderForContext();
    int programs = 0;
    // Each .vert file is paired with the .frag file of the same stem, which must exist.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".vert") {
            continue;
        }
        fs::path fragment = entry.path();
        fragment.replace_extension(".frag");
        ASSERT_TRUE(fs::exists(fragment)) << fragment;
        SCOPED_TRACE(entry.path().string());
        ::testing::internal::CaptureStdout();
        {
            const KRShader shader(entry.path().string(), fragment.string());
            EXPECT_TRUE(linked(shader));
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        ++programs;
    }
    EXPECT_GT(programs, 0);
    // The child run by the GLSL 1.30 test below looks for this line in its output.
    std::printf("built %d programs of %s\n", programs, folder.c_str());
}

TEST(KRShaderFolders, BothFoldersHoldTheSamePrograms)
{
    const auto names = [](const std::string& folder) {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) {
            result.insert(entry.path().filename().string());
        }
        return result;
    };
    // Both folders must hold the same file names, so each program has a version for either
    // context.
    EXPECT_EQ(names("shaders/3.1"), names("shaders/3.3"));
    EXPECT_TRUE(names("shaders/3.3").count("default.vert"));
}

TEST(KRShaderFolders, Glsl130FolderBuildsUnderAGlsl130Context)
{
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's standard output goes into the pipe, so the parent can read what the rerun
        // test prints.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // The game asks for a 3.1 context; Mesa then reports GLSL 1.30.
        setenv("MESA_GL_VERSION_OVERRIDE", "3.1", 1);
        setenv("MESA_GLSL_VERSION_OVERRIDE", "130", 1);
        // Reruns this very binary, filtered to the single folder test, so it builds under the
        // overridden context.
        execl("/proc/self/exe", "krshader_test", "--gtest_filter=KRShaderFolders.EveryProgramOfTheContextsFolderBuilds",
              static_cast<char*>(nullptr));
        // Reached only if execl fails.
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[4096];
    ssize_t count = 0;
    // The parent has closed its write end, so reading stops at end of file once the child has
    // exited and closed its copy.
    while ((count = read(out[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(count));
    }
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // Confirms that the child's context reported GLSL 1.30 or lower, so folderForContext picked
    // shaders/3.1.
    EXPECT_NE(output.find("of shaders/3.1\n"), std::string::npos) << output;
}

}  // namespace
