#pragma once

#include "sample/blp_builder.h"
#include "sample/m2_builder.h"
#include "scene/model/model.h"
#include "support/games.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {

inline const std::string ModelFile = "Test\\Thing.m2", ViewFile = "Test\\Thing00.skin";

/// A record of a file, to be changed in place.
template <class Record>
Record& RecordAt(Bytes& file, std::size_t offset = 0, std::size_t index = 0)
{
    return *reinterpret_cast<Record*>(&file.at(offset + index * sizeof(Record)));
}

/// The files of a model, which a test may damage and read without the GL or archives.
struct BuiltModel {
    explicit BuiltModel(const sample::M2& description)
        : files(sample::BuildM2(ModelFile, description))
    {
    }

    Bytes& model() { return files.at(ModelFile); }
    Bytes& view() { return files.at(ViewFile); }
    ModelHeader& header() { return RecordAt<ModelHeader>(model()); }
    ModelViewHeader& viewHeader() { return RecordAt<ModelViewHeader>(view()); }

    ModelData read()
    {
        return ReadModel(ModelFile, model(), [this](const std::string& name) {
            return files.contains(name) ? ByteView(files.at(name)) : ByteView();
        });
    }

    sample::Files files;
};

class ModelTest : public GlTest {
protected:
    /// The textures of `Textured()`.
    enum { WhiteTexture, RedTexture, GreenTexture, QuadrantsTexture, VeilTexture };

    /// Half transparent.
    static constexpr Pixel Veil{200, 100, 0, 128};

    static sample::M2 Textured()
    {
        return {.textures = {
                    {"White.blp"}, {"Red.blp"}, {"Green.blp"}, {"Quadrants.blp"}, {"Veil.blp"}}};
    }

    /// Opens a game of these files and the textures, in place of the last one.
    void install(sample::Files files)
    {
        files["White.blp"] = sample::BuildPlainBlp(White);
        files["Red.blp"] = sample::BuildPlainBlp(Red);
        files["Green.blp"] = sample::BuildPlainBlp(Green);
        files["Quadrants.blp"] = sample::BuildBlp(Quadrants(16, 16));
        files["Veil.blp"] = sample::BuildPlainBlp(Veil);
        game.emplace(files);
    }

    std::unique_ptr<Model> load(const sample::M2& description, bool forceAnim = true)
    {
        install(BuiltModel(description).files);
        return std::make_unique<Model>(ModelFile, forceAnim);
    }

    /// Without light, and seen from the file's +x: its y runs right and its z up, both from -1 to
    /// 1, so that one unit is 32 pixels.
    static Image Picture(const std::function<void()>& draw)
    {
        return Render([&] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-1, 1, -1, 1, 1, 9);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            gluLookAt(5, 0, 0, 0, 0, 0, 0, 1, 0);
            glDisable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            draw();
        });
    }

    static Image Picture(Model& model)
    {
        return Picture([&] { model.draw(); });
    }

    LogCapture log;

private:
    std::optional<TinyGame> game;
};

} // namespace lumbrix::test
