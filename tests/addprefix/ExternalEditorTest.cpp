// Starting the external editor on the database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "addprefix/ExternalEditor.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

// The exact reminder text shown before a word processor opens the database.
const QString kReminder = QStringLiteral(
    "Remember to save the database (using Wordpad or your default Editor defined in TARVELO.INI) "
    "as a 'Text File' when you have made changes.");

class ExternalEditor : public ::testing::Test {
protected:
    test::RecordingServices services;
    // ctx is built from the recording services and default values. services.folder stands for the
    // program folder, and started editors are checked against it as their working folder.
    AppContext ctx{services, {}};

    void SetUp() override { services.folder = QStringLiteral("/opt/tarvelo"); }
};

TEST_F(ExternalEditor, PlainTextDefaultOpensTheFileWithTheDesktopsEditor) {
    // EditorKind 1 and 0 behave the same when no editor is named.
    for (std::int16_t kind : {1, 0}) {
        services.started.clear();
        ctx.values.EditorKind = kind;
        ctx.values.EditorName.clear();
        StartExtEditor(ctx, nullptr);
        ASSERT_EQ(services.started.size(), 1) << kind;
        EXPECT_EQ(services.started[0].program, QStringLiteral("xdg-open"));
        // Only the file name is passed, and the working folder checked next is the program folder.
        EXPECT_EQ(services.started[0].arguments, QStringList{QStringLiteral("country.txt")});
        EXPECT_EQ(services.started[0].workingFolder, QStringLiteral("/opt/tarvelo"));
        // The chosen program is written back to EditorName and kept there.
        EXPECT_EQ(ctx.values.EditorName, QStringLiteral("xdg-open"));  // filled in, kept
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

// With EditorName empty, the program is chosen from what programsOnPath and desktopHandlers record
// as installed.
TEST_F(ExternalEditor, WithoutADesktopHandlerTheFirstInstalledTextEditorIsTheDefault) {
    struct Case {
        const char* name;
        bool opener;          // xdg-open is installed
        const char* handler;  // the desktop's entry for text files
        QStringList editors;  // desktop text editors installed
        const char* expected;
    };
    const Case cases[] = {
        {"handler", true, "org.gnome.TextEditor.desktop", {"mousepad"}, "xdg-open"},
        {"no handler", true, "", {"mousepad", "kate"}, "kate"},
        {"handler without opener", false, "mousepad.desktop", {"mousepad"}, "mousepad"},
        {"nothing at all", false, "", {}, "xdg-open"},
    };
    for (const Case& c : cases) {
        services.programsOnPath.clear();
        services.desktopHandlers.clear();
        services.started.clear();
        if (c.opener)
            services.programsOnPath.insert(QStringLiteral("xdg-open"),
                                           QStringLiteral("/usr/bin/xdg-open"));
        // An empty handler string means the desktop has no entry for text/plain.
        if (*c.handler)
            services.desktopHandlers.insert(QStringLiteral("text/plain"), QString::fromUtf8(c.handler));
        for (const QString& editor : c.editors)
            services.programsOnPath.insert(editor, "/usr/bin/" + editor);
        ctx.values.EditorKind = 1;
        ctx.values.EditorName.clear();
        StartExtEditor(ctx, nullptr);
        ASSERT_EQ(services.started.size(), 1) << c.name;
        EXPECT_EQ(services.started[0].program, QString::fromUtf8(c.expected)) << c.name;
        EXPECT_EQ(services.started[0].arguments, QStringList{QStringLiteral("country.txt")}) << c.name;
    }
}

// When the whole name is an existing file, it is taken as the program, its blanks and " -x"
// included, without splitting.
TEST_F(ExternalEditor, APathToAnExistingProgramIsTakenWholeWithItsBlanks) {
    test::ProgramFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("My Editor")));
    // The file only has to exist. It is empty, and the recording services only record the start.
    const QString program = dir.path(QStringLiteral("My Editor/edit -x"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ctx.values.EditorKind = 1;
    ctx.values.EditorName = program;
    StartExtEditor(ctx, nullptr);
    ASSERT_EQ(services.started.size(), 1);
    EXPECT_EQ(services.started[0].program, program);
    EXPECT_EQ(services.started[0].arguments, QStringList{QStringLiteral("country.txt")});

    // A path to nothing is split into words as before.
    services.started.clear();
    ctx.values.EditorName = dir.path(QStringLiteral("My Editor/none -x"));
    StartExtEditor(ctx, nullptr);
    ASSERT_EQ(services.started.size(), 1);
    // Without such a file the name is split at blanks, so the program becomes the path up to "My".
    EXPECT_EQ(services.started[0].program, dir.path(QStringLiteral("My")));
}

// EditorKind 2 picks an installed word processor, shows kReminder as information and then starts
// it on country.txt.
TEST_F(ExternalEditor, WordProcessorDefaultRemindsToSaveAsTextFirst) {
    ctx.values.EditorKind = 2;
    services.programsOnPath.insert(QStringLiteral("abiword"), QStringLiteral("/usr/bin/abiword"));
    StartExtEditor(ctx, nullptr);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, kReminder);
    EXPECT_EQ(services.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Edit Database"));
    ASSERT_EQ(services.started.size(), 1);
    EXPECT_EQ(services.started[0].program, QStringLiteral("abiword"));
    EXPECT_EQ(services.started[0].arguments, QStringList{QStringLiteral("country.txt")});

    // The first word processor of the list that is installed wins.
    services.programsOnPath.insert(QStringLiteral("lowriter"), QStringLiteral("/usr/bin/lowriter"));
    ctx.values.EditorName.clear();
    StartExtEditor(ctx, nullptr);
    // lowriter replaces abiword once both are installed. EditorName is cleared first so that the
    // choice is made again.
    EXPECT_EQ(services.started.last().program, QStringLiteral("lowriter"));
}

// With no word processor installed, kind 2 starts xdg-open and shows no reminder.
TEST_F(ExternalEditor, WordProcessorKindWithoutOneTakesTheDesktopsEditor) {
    ctx.values.EditorKind = 2;
    StartExtEditor(ctx, nullptr);
    EXPECT_TRUE(services.messages.isEmpty());
    ASSERT_EQ(services.started.size(), 1);
    EXPECT_EQ(services.started[0].program, QStringLiteral("xdg-open"));
}

TEST_F(ExternalEditor, TheNamedEditorIsSplitIntoWordsAndNeverRunByAShell) {
    struct Case {
        const char* editorName;
        const char* program;
        QStringList arguments;
    };
    // Double quotes group a program name that holds blanks and are dropped. Shell characters such
    // as ";", "$(" and backticks stay inside ordinary words, so "vi;" is the program and the rest
    // are its arguments.
    const Case cases[] = {
        {"gedit", "gedit", {"country.txt"}},
        {"gedit --new-window", "gedit", {"--new-window", "country.txt"}},
        {"\"/opt/My Editor/edit\" -x", "/opt/My Editor/edit", {"-x", "country.txt"}},
        // Shell syntax stays plain text: only the named program is started.
        {"vi; rm -rf ~", "vi;", {"rm", "-rf", "~", "country.txt"}},
        {"kate $(touch x) `id`", "kate", {"$(touch", "x)", "`id`", "country.txt"}},
        {"lowriter", "lowriter", {"country.txt"}},
        {"LOWRITER", "LOWRITER", {"country.txt"}},
    };
    for (const Case& c : cases) {
        services.started.clear();
        services.messages.clear();
        ctx.values.EditorKind = 1;
        ctx.values.EditorName = QString::fromUtf8(c.editorName);
        StartExtEditor(ctx, nullptr);
        ASSERT_EQ(services.started.size(), 1) << c.editorName;
        EXPECT_EQ(services.started[0].program, QString::fromUtf8(c.program)) << c.editorName;
        EXPECT_EQ(services.started[0].arguments, c.arguments) << c.editorName;
        // A name the user gave is kept in EditorName exactly as written.
        EXPECT_EQ(ctx.values.EditorName, QString::fromUtf8(c.editorName));
        // The reminder belongs to the word processors' exact names only.
        EXPECT_EQ(services.messages.size(), QString::fromUtf8(c.editorName) == "lowriter" ? 1 : 0)
            << c.editorName;
    }
}

// startResults makes the recorded start of xyz.exe fail with kFileNotFound.
TEST_F(ExternalEditor, AnEditorThatCannotBeStartedIsReported) {
    ctx.values.EditorKind = 1;
    ctx.values.EditorName = QStringLiteral("xyz.exe");
    services.startResults.insert(QStringLiteral("xyz.exe"), kFileNotFound);
    StartExtEditor(ctx, nullptr);
    ASSERT_EQ(services.messages.size(), 1);
    // The message shows the name in capitals, and the title carries error number 53.
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("Could not find editor/wordprocessor 'XYZ.EXE'!\r"
                             "Edit TARVELO.INI and change the default editor filename."));
    EXPECT_EQ(services.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Error nr: 53"));
    EXPECT_EQ(ctx.values.EditorName, QStringLiteral("xyz.exe"));  // tried again next time

    // A name of blanks names no program at all.
    services.messages.clear();
    services.started.clear();
    ctx.values.EditorName = QStringLiteral("   ");
    StartExtEditor(ctx, nullptr);
    // A name of blanks starts nothing and still gives the same not-found error, quoting the
    // blanks.
    EXPECT_TRUE(services.started.isEmpty());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Error nr: 53"));
    EXPECT_TRUE(services.messages[0].text.startsWith(
        QStringLiteral("Could not find editor/wordprocessor '   '!")));
}

}  // namespace
}  // namespace tarvelo
