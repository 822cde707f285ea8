# Copies the asset folder next to the executable, adds the fonts and writes the manifest.
# Arguments: SRC (assets/ in the source tree), DST (assets/ in the build tree), FONT_DIR.
file(MAKE_DIRECTORY ${DST})
if(EXISTS ${SRC})
    # file(COPY) skips files whose timestamps already match, so a rebuild copies only changes.
    file(COPY ${SRC}/ DESTINATION ${DST} PATTERN "README.md" EXCLUDE)
endif()

# Fonts: name in the game -> Debian font file (relative to FONT_DIR, /usr/share/fonts) -> size
# scale. OpenType files keep the game's .ttf names: the font loader reads either kind. The scale
# (written into the manifest) fits each face once to the sizes the game's texts name: a text of
# size N is drawn from the face at N x scale pixels (platform/text/Font.h).
#   TextFont      banners, titles and screen texts: a heavy geometric display face. A line of its
#                 capitals takes about 0.52 em a character, more than the screens' fixed text
#                 positions leave; at 7/8 it takes 0.46 ("NO ONE HAD THE GUTS..." at 48 ends at
#                 x 616, clear of the second tag line at x 650; every how-to-play line at 36 ends
#                 inside the panel's border at x 984).
#   MicroFont     the heads-up display's small red counters: seven-segment digits whose height
#                 is their em and whose ascent is that height, with no descent. At 1/2, size 24
#                 gives 12-pixel digits 10 pixels apart: a row sits centred in each 20-pixel
#                 counter window on the display's 21-pixel pitch, three digits clear the "%".
#   ValdromeFont  score and lives: the same display family at its heaviest weight, as drawn.
set(fonts
    "TextFont.ttf=opentype/league-spartan/LeagueSpartan-Bold.otf=0.875"
    "MicroFont.ttf=truetype/dseg/DSEG7Classic-Bold.ttf=0.5"
    "ValdromeFont.ttf=opentype/league-spartan/LeagueSpartan-Black.otf=1")
file(MAKE_DIRECTORY ${DST}/fonts)
foreach(pair IN LISTS fonts)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 name)
    list(GET kv 1 file)
    list(GET kv 2 scale)
    set(font_scale_${name} ${scale})
    if(EXISTS ${FONT_DIR}/${file})
        file(COPY_FILE ${FONT_DIR}/${file} ${DST}/fonts/${name} ONLY_IF_DIFFERENT)
    else()
        message(WARNING "font ${FONT_DIR}/${file} not found; ${name} is missing")
    endif()
endforeach()

# A file whose source is gone (renamed or deleted) must not stay listed: remove it, keeping only
# the fonts added above and the manifest.
set(keep "manifest.json")
foreach(pair IN LISTS fonts)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 name)
    list(APPEND keep "fonts/${name}")
endforeach()
file(GLOB_RECURSE staged RELATIVE ${DST} ${DST}/*)
foreach(f IN LISTS staged)
    list(FIND keep "${f}" kept)
    if(kept EQUAL -1 AND NOT EXISTS "${SRC}/${f}")
        file(REMOVE "${DST}/${f}")
    endif()
endforeach()

# Manifest: one entry per file, its path from the executable's folder, its id (the file name
# without extension) and its kind from the extension.
file(GLOB_RECURSE files RELATIVE ${DST}/.. ${DST}/*)
list(SORT files)
set(entries "")
foreach(f IN LISTS files)
    if(f STREQUAL "assets/manifest.json")
        continue()
    endif()
    get_filename_component(ext "${f}" LAST_EXT)
    string(TOLOWER "${ext}" ext)
    get_filename_component(id "${f}" NAME_WLE)
    if(ext STREQUAL ".png" OR ext STREQUAL ".jpg")
        set(kind image)
    elseif(ext STREQUAL ".wav" OR ext STREQUAL ".ogg")
        if(f MATCHES "^assets/music/")
            set(kind music)
        else()
            set(kind sound)
        endif()
    elseif(ext STREQUAL ".ttf" OR ext STREQUAL ".otf")
        set(kind font)
    else()
        set(kind text)
    endif()
    get_filename_component(file_name "${f}" NAME)
    if(kind STREQUAL "font" AND DEFINED font_scale_${file_name} AND NOT font_scale_${file_name} STREQUAL "1")
        set(extra ", \"scale\": ${font_scale_${file_name}}")
    else()
        set(extra "")
    endif()
    list(APPEND entries "  {\"id\": \"${id}\", \"path\": \"${f}\", \"type\": \"${kind}\"${extra}}")
endforeach()
list(JOIN entries ",\n" joined)
file(WRITE ${DST}/manifest.json.tmp "{\"assets\": [\n${joined}\n]}\n")
file(COPY_FILE ${DST}/manifest.json.tmp ${DST}/manifest.json ONLY_IF_DIFFERENT)
file(REMOVE ${DST}/manifest.json.tmp)
