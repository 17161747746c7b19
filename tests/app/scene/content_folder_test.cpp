/*
 * Checks where the game's content is looked for and what is reported when no folder will do. The
 * tests lay out folders under a temporary root and call FindContent with an optional explicit
 * folder, the path of the game's executable and a source folder. The result carries either the
 * folder found or an error text for the user. The executable need not exist, since only its path
 * is used to work out the candidate places.
 */
#include "app/scene/content_folder.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using scene_content::FindContent;

// A complete content folder at `folder` (the levels the built-in order plays, the texts).
void WriteContent(const test_support::TempFolder& root, const std::string& folder) {
    // Must stay in step with the files FindContent requires, which the second test spells out; a
    // folder lacking one of them counts as incomplete.
    for (int level : {1, 2, 3, 4, 100, 101}) root.Write(folder + "/Levels/" + std::to_string(level) + ".json", "{}");
    root.Write(folder + "/strings.json", "{}");
}

TEST(ContentFolder, TheInstalledFolderComesFirstThenTheOneBesideTheGameThenTheSourceTree) {
    test_support::TempFolder root;
    const fs::path game = root.path() / "prefix" / "bin" / "kerbside";
    const fs::path source = root.path() / "source" / "content";
    // Folders are added from the lowest priority to the highest, so each new one has to win over
    // those already there. In the opposite order the first would hide the rest.
    WriteContent(root, "source/content");
    EXPECT_EQ(FindContent(std::nullopt, game, source).folder, source);
    WriteContent(root, "prefix/bin/content");
    EXPECT_EQ(FindContent(std::nullopt, game, source).folder, root.path() / "prefix" / "bin" / "content");
    WriteContent(root, "prefix/share/kerbside/content");
    EXPECT_EQ(FindContent(std::nullopt, game, source).folder, root.path() / "prefix" / "share" / "kerbside" / "content");
    // The source tree ranks last in the search, yet wins here because it is passed as the explicit
    // folder.
    EXPECT_EQ(FindContent(source, game, source).folder, source) << "--data-dir overrides all";
}

TEST(ContentFolder, AnIncompleteOrMissingFolderIsAnErrorNamingIt) {
    test_support::TempFolder root;
    const fs::path game = root.path() / "bin" / "kerbside";
    const fs::path source = root.path() / "gone";
    // One level file out of six and no strings.json, so the error has to list the other five
    // levels and the texts.
    root.Write("share/kerbside/content/Levels/1.json", "{}");
    const scene_content::ContentSearch incomplete = FindContent(std::nullopt, game, source);
    EXPECT_FALSE(incomplete.folder);
    const std::string installed = (root.path() / "share" / "kerbside" / "content").string();
    EXPECT_NE(incomplete.error.find("the content folder " + installed + " is incomplete"), std::string::npos)
        << incomplete.error;
    EXPECT_NE(incomplete.error.find("Levels/2.json, Levels/3.json, Levels/4.json, Levels/100.json, Levels/101.json, "
                                    "strings.json missing"),
              std::string::npos)
        << incomplete.error;

    const scene_content::ContentSearch none = FindContent(root.path() / "nowhere", game, source);
    EXPECT_FALSE(none.folder);
    EXPECT_NE(none.error.find((root.path() / "nowhere").string()), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("--data-dir"), std::string::npos) << none.error;
}

}  // namespace
