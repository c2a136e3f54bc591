#pragma once
// Pictures that the game either ships among its resources or fetches from the picture server
// into the download cache: profile pictures of players, avatars and goods (normal and large),
// guild emblems, shop commodity pictures and the grade league's grade pictures. Each is shown by a web picture
// (QuorvelLib::QvrlWebImage) in a holder node, told its resource file, cache file and URL; it
// then shows the first of them that is available. Main thread only.
//
// Places per kind, for a picture name n as the server data gives it (emblems without
// extension); base is tq::Server::geturlTex():
//   profile        res/images/profiles/n       cache datas/res/images/profiles/n     base/tq/playerProfile/n
//   large profile  res/images/profiles/hd/n    cache datas/res/images/profiles/hd/n
//   base/tq/playerProfile/hd/n emblem         res/images/emblems/n.png    cache emblem/n.png
//   base/tq/emblem/n.png commodity      res/images/card/n           cache datas/res/images/profiles/n
//   base/tq/playerProfile/n
//   grade league   res/images/resui/icon/n     cache datas/res/images/gradeLeague/n  base/tq/gradeLeagues/n
// The name goes into the URL percent-encoded. A name that is not a bare name (empty, or holding
// a separator, "..", or a control character) builds no place at all: the holder's picture shows
// the placeholder, so no file outside the cache is read or written and nothing is fetched.
#include <string>

namespace engine {
class Node;
}

namespace QuorvelLib {
class QvrlWebImage;
}

namespace tq {

class WebPictures {
public:
    enum class Kind { Profile, LargeProfile, Emblem, Commodity, GradeLeague };

    // How the places are handed to the web picture.
    enum class Lookup {
        // URL, resource file and cache file as they are.
        Plain,
        // The resource file is looked for first: when it exists, it is handed over as the cache
        // file only (loaded in the background) and there is no URL; else as Plain.
        ResourceFirst,
        // As ResourceFirst, but an existing resource file is also handed over as the resource
        // file, so it shows at once.
        ResourceFirstAtOnce,
        // The resource file as resource and cache file and no URL: never downloaded.
        ResourceOnly,
    };

    struct Places {
        std::string url;
        std::string resource;
        std::string cache;
    };

    // Shown by every new web picture until its picture arrives: the 1 by 1 region at the origin.
    static constexpr const char* kPlaceholderFile = "res/images/card/card_01.png";

    // The holder's web picture: the first of its children that is one, else a new one (anchored
    // at its centre, showing the placeholder, no default picture) added to the holder, which
    // then stops passing its colour and opacity on. Null for a null holder.
    static QuorvelLib::QvrlWebImage* addWebImage(engine::Node* holder);

    // A profile picture, an emblem and a commodity picture in the holder (Lookup::Plain).
    static void setWebimageAvatar(const std::string& name, engine::Node* holder);
    static void setEmblem(const char* name, engine::Node* holder);
    static void addgoodCommodity(engine::Node* holder, const std::string& name);

    // The places of a bare name (the cache directory is created when missing).
    static Places placesOf(Kind kind, const std::string& name);
    // Hands the places of the name to the picture and updates its content; a name that is not a
    // bare name shows the placeholder (logged, but for an empty name: a record without a
    // picture). Nothing for a null picture.
    static void fill(QuorvelLib::QvrlWebImage* image, Kind kind, const std::string& name, Lookup lookup);
    // Forgets every place and shows the placeholder.
    static void showPlaceholder(QuorvelLib::QvrlWebImage* image);
};

}  // namespace tq
