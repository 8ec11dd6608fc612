#!/usr/bin/env bash
# Draws the program's icons and pictures and writes them into resources/pictures/.
# A developer tool: run it after changing a drawing and commit what it writes.
# The same ImageMagick 6 and Python 3 give the same bytes on every run.
#
# Each picture is drawn with ImageMagick in its own pixel units at a multiple of
# its size and then averaged down, so edges that lie on whole pixels stay sharp
# and slanted or round ones come out smoothed. The Windows file formats are
# written by the small Python packer below, so their headers are exactly what
# LoadImage expects: 24-bit BITMAPINFOHEADER bitmaps, 32-bit BITMAPV5HEADER
# bitmaps with straight (not premultiplied) alpha, and icons whose images are
# all BMPs with an AND mask.
set -euo pipefail

for tool in convert python3; do
  command -v "$tool" >/dev/null || { echo "make_pictures: $tool is missing" >&2; exit 1; }
done

out="$(cd "$(dirname "$0")/.." && pwd)/resources/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# One thread: the averaging and the colour reduction then always add up in the same order.
export MAGICK_THREAD_LIMIT=1

read -r -d '' packer <<'PY' || true
import math, struct, sys, colorsys

def load(path, w, h):
    data = open(path, 'rb').read()
    if len(data) != w * h * 4:
        sys.exit(f'{path}: expected {w}x{h} RGBA')
    return [data[i:i + 4] for i in range(0, len(data), 4)]

def rows_bottom_up(px, w, h):
    for y in range(h - 1, -1, -1):
        yield px[y * w:(y + 1) * w]

def pad4(b):
    return b + b'\0' * (-len(b) % 4)

def file_header(size, offset):
    return b'BM' + struct.pack('<IHHI', size, 0, 0, offset)

def bmp24(px, w, h):
    if any(p[3] != 255 for p in px):
        sys.exit('bmp24: the picture must be opaque')
    bits = b''.join(pad4(b''.join(bytes((p[2], p[1], p[0])) for p in row))
                    for row in rows_bottom_up(px, w, h))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return file_header(14 + len(info) + len(bits), 14 + len(info)) + info + bits

def bmp32(px, w, h):
    bits = b''.join(bytes((p[2], p[1], p[0], p[3])) if p[3] else b'\0\0\0\0'
                    for row in rows_bottom_up(px, w, h) for p in row)
    info = struct.pack('<IiiHHIIiiII', 124, w, h, 1, 32, 3, len(bits), 2835, 2835, 0, 0)
    info += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info += struct.pack('<I', 0x73524742)            # LCS_sRGB
    info += b'\0' * 36 + b'\0' * 12                  # endpoints, gamma
    info += struct.pack('<IIII', 4, 0, 0, 0)         # LCS_GM_IMAGES, no profile
    assert len(info) == 124
    return file_header(14 + len(info) + len(bits), 14 + len(info)) + info + bits

def and_mask(px, w, h):
    out = b''
    for row in rows_bottom_up(px, w, h):
        bits = 0
        for p in row:
            bits = bits << 1 | (p[3] < 128)
        bits <<= -w % 8
        out += pad4(bits.to_bytes((w + 7) // 8, 'big'))
    return out

def icon_image(px, w, h, depth):
    if depth == 32:
        palette = b''
        xor = b''.join(bytes((p[2], p[1], p[0], p[3])) if p[3] else b'\0\0\0\0'
                       for row in rows_bottom_up(px, w, h) for p in row)
    else:
        # A transparent pixel shows black through the AND mask, so black is entry 0.
        colours = [b'\0\0\0']
        for p in px:
            if p[3] >= 128 and p[:3] not in colours:
                colours.append(p[:3])
        if len(colours) > 256:
            sys.exit(f'icon: {len(colours)} colours do not fit 8 bits')
        index = {c: i for i, c in enumerate(colours)}
        palette = b''.join(bytes((c[2], c[1], c[0], 0)) for c in colours)
        palette += b'\0' * (1024 - len(palette))
        xor = b''.join(pad4(bytes(index[p[:3]] if p[3] >= 128 else 0 for p in row))
                       for row in rows_bottom_up(px, w, h))
    mask = and_mask(px, w, h)
    info = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, depth, 0, len(xor) + len(mask),
                       0, 0, 0, 0)
    return info + palette + xor + mask

def ico(specs):
    images = []
    for entry in specs:
        path, size, depth = entry.split(':')
        size, depth = int(size), int(depth)
        images.append((size, depth, icon_image(load(path, size, size), size, size, depth)))
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, blobs = b'', b''
    for size, depth, blob in images:
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, depth,
                               len(blob), offset + len(blobs))
        blobs += blob
    return head + entries + blobs

def swirl(size):
    # Three colour arms wound round the centre: the hue turns with the angle and
    # the radius, and each arm is bright along its middle and dark at its edges.
    out = bytearray()
    for j in range(size):
        for i in range(size):
            x, y = (2 * i + 1) / size - 1, (2 * j + 1) / size - 1
            r = math.hypot(x, y)
            t = math.atan2(y, x) / (2 * math.pi)
            arm = 3 * t + 1.7 * r
            hue = (t + 0.9 * r) % 1.0
            value = 0.35 + 0.65 * math.sin(math.pi * (arm % 1.0))
            out += bytes(round(255 * c) for c in colorsys.hsv_to_rgb(hue, 0.9, value))
    return b'P6 %d %d 255\n' % (size, size) + bytes(out)

kind, dest, *rest = sys.argv[1:]
if kind == 'bmp24':
    data = bmp24(load(rest[0], int(rest[1]), int(rest[2])), int(rest[1]), int(rest[2]))
elif kind == 'bmp32':
    data = bmp32(load(rest[0], int(rest[1]), int(rest[2])), int(rest[1]), int(rest[2]))
elif kind == 'ico':
    data = ico(rest)
elif kind == 'swirl':
    data = swirl(int(rest[0]))
else:
    sys.exit(f'unknown kind {kind}')
open(dest, 'wb').write(data)
PY

pack() { python3 -c "$packer" "$@"; }

# calc EXPR: a number worked out with awk, for the drawings' coordinates.
calc() { awk "BEGIN { print $* }"; }

# rgba PNG: the raw 8-bit RGBA samples of PNG, for the packer.
rgba() { convert "$1" -depth 8 "rgba:${1%.png}.rgba"; }

# layer W H S MVG...: a transparent W x H canvas drawn S times larger, in the
# picture's own pixel units. Prints the ImageMagick arguments, one a line.
layer() {
  local w=$1 h=$2 s=$3
  shift 3
  printf '%s\n' -size "$((w * s))x$((h * s))" xc:none
  local mvg
  for mvg in "$@"; do printf '%s\n' -draw "scale $s,$s ${mvg//$'\n'/ }"; done
}

# ---- IDI_TRAY: an open mouth showing its teeth, 32 and 16 pixels, 256 colours.

# mouth NAME SIZE LIPS OPENING TEETH LIP_STROKE GAP_STROKE: $work/NAME<SIZE>.rgba
mouth() {
  local name=$1
  shift
  local n=$1 lips=$2 opening=$3 teeth=$4 lip_stroke=$5 gap_stroke=$6 s=$((512 / $1))
  local -a base inside mask
  mapfile -t base < <(layer "$n" "$n" "$s" \
    "fill #d8182a stroke #5a0008 stroke-width $lip_stroke path '$lips'" \
    "fill #3a0408 stroke none path '$opening'")
  mapfile -t inside < <(layer "$n" "$n" "$s" \
    "fill white stroke #a0a0a8 stroke-width $gap_stroke $teeth")
  mapfile -t mask < <(layer "$n" "$n" "$s" "fill white path '$opening'")
  # The teeth are cut to the opening, the opening sits inside the lips.
  convert "${base[@]}" \( "${inside[@]}" \( "${mask[@]}" \) -compose DstIn -composite \) \
    -compose Over -composite -scale "${n}x${n}" "$work/$name$n-full.png"
  # 256 colours and a 1-bit mask: the edge pixels go wholly in or out.
  convert "$work/$name$n-full.png" \
    \( -clone 0 -alpha off +dither -colors 255 \) \
    \( -clone 0 -alpha extract -threshold 50% \) \
    -delete 0 -alpha off -compose CopyOpacity -composite "$work/$name$n.png"
  rgba "$work/$name$n.png"
}

teeth32=""
for x in 7 10 13 16 19 22; do teeth32+=" roundrectangle $x,10 $((x + 3)),16 1,1"; done
for x in 8.5 11.5 14.5 17.5 20.5; do
  teeth32+=" roundrectangle $x,20 $(calc "$x + 3"),25 1,1"
done
lips32="M 1,16 C 4,10.5 8,7 11.5,7 C 13.5,7 15,8.5 16,9 C 17,8.5 18.5,7 20.5,7 C 24,7 28,10.5 31,16 C 27,23 22,27 16,27 C 10,27 5,23 1,16 Z"
mouth tray 32 \
  "$lips32" \
  "M 4.5,16 C 8,13 12,11.5 16,12.5 C 20,11.5 24,13 27.5,16 C 24,21 20,23.5 16,23.5 C 12,23.5 8,21 4.5,16 Z" \
  "$teeth32" 1 0.35

teeth16=""
for x in 4 6 8 10; do teeth16+=" rectangle $x,5 $((x + 2)),8"; done
for x in 5 7 9; do teeth16+=" rectangle $x,9.8 $((x + 2)),12"; done
lips16="M 0.5,8 C 2,5 4,3.5 5.8,3.5 C 6.8,3.5 7.5,4.2 8,4.5 C 8.5,4.2 9.2,3.5 10.2,3.5 C 12,3.5 14,5 15.5,8 C 13.5,12 11,13.5 8,13.5 C 5,13.5 2.5,12 0.5,8 Z"
mouth tray 16 \
  "$lips16" \
  "M 2,8 C 4,6 6,5.4 8,5.8 C 10,5.4 12,6 14,8 C 12.5,10.8 10,12 8,12 C 6,12 3.5,10.8 2,8 Z" \
  "$teeth16" 0.9 0.5

pack ico "$out/tray.ico" "$work/tray32.rgba:32:8" "$work/tray16.rgba:16:8"

# ---- IDI_TRAY_QUIET: the same mouth closed, while the clock keeps quiet.
# No teeth show: the one drawn lies outside the opening and is cut away.
mouth quiet 32 "$lips32" \
  "M 4.5,16 C 10,14.8 22,14.8 27.5,16 C 22,17.6 10,17.6 4.5,16 Z" "point 0,0" 1 0.35
mouth quiet 16 "$lips16" "M 2,8 C 5,7.3 11,7.3 14,8 C 11,9 5,9 2,8 Z" "point 0,0" 0.9 0.5
pack ico "$out/tray_quiet.ico" "$work/quiet32.rgba:32:8" "$work/quiet16.rgba:16:8"

# ---- IDI_BALLOON: a coloured swirl with an eye at its centre, 16 to 128 pixels, 32-bit.

# The eye is drawn in units of a 128-pixel icon; the smaller the icon, the
# larger the eye and the thicker its lines, so that it still reads at 16.
balloon_specs=()
for entry in 128:32:1 64:36:1.3 48:38:1.6 32:42:2.4 16:50:4.5; do
  IFS=: read -r n eye line <<<"$entry"
  k=$(((511 + n) / n))
  big=$((n * k))
  pack swirl "$work/swirl$n.ppm" "$big"
  u=$(calc "$big / 128")
  lid=$(calc "$eye * 1.24")   # how far the lids' curves reach from the middle line
  iris=$(calc "$eye * 0.36")
  glint=$(calc "64 - $iris * 0.35")
  eye_mvg="stroke #1a1a1a stroke-width $line fill white
    path 'M $((64 - eye)),64 Q 64,$(calc "64 - $lid") $((64 + eye)),64 Q 64,$(calc "64 + $lid") $((64 - eye)),64 Z'
    fill #2a6fd6 circle 64,64 64,$(calc "64 + $iris")
    stroke none fill black circle 64,64 64,$(calc "64 + $iris / 2")
    fill white circle $glint,$glint $glint,$(calc "64 - $iris * 0.1")"
  convert "$work/swirl$n.ppm" -alpha set \
    \( -size "${big}x${big}" xc:none -draw "scale $u,$u fill white circle 64,64 64,1" \) \
    -compose DstIn -composite \
    -draw "scale $u,$u fill none stroke #00000060 stroke-width $line circle 64,64 64,$(calc "1 + $line / 2")" \
    -compose Over -draw "scale $u,$u $eye_mvg" \
    -scale "${n}x${n}" "$work/balloon$n.png"
  rgba "$work/balloon$n.png"
  balloon_specs+=("$work/balloon$n.rgba:$n:32")
done
pack ico "$out/balloon.ico" "${balloon_specs[@]}"

# ---- IDB_SPLASH: the splash background, 243 x 250, 24-bit.

# It is stretched to 273 x 203 and shifted by (-4, -2) on a window of 261 x 198
# whose colour is the background here, so the panel and its shadow are placed
# to end just inside that window. The white labels are drawn on the panel.
convert -size 243x250 'xc:rgb(179,0,0)' \
  \( -size 243x250 xc:none -fill 'rgba(50,0,0,0.85)' -draw 'rectangle 10,10 236,247' -blur 0x2 \) \
  -compose Over -composite \
  \( -size 228x239 'gradient:rgb(212,26,26)-rgb(186,6,6)' \
     -fill none -stroke 'rgb(236,96,96)' -draw 'polyline 0.5,238 0.5,0.5 227,0.5' \
     -stroke 'rgb(130,0,0)' -draw 'polyline 1,238.5 227.5,238.5 227.5,1' \) \
  -geometry +2+2 -composite -alpha off "$work/splash.png"
rgba "$work/splash.png"
pack bmp24 "$out/splash.bmp" "$work/splash.rgba" 243 250

# ---- IDB_LOGO: the maker's logo, 52 x 39, 24-bit.

# The program draws it transparent, taking the bottom-left pixel's colour as
# the transparent one: the background is one flat colour, the windows' own dark
# red, so the smoothed edges of the letters blend into what lies behind them.
letter_t="polygon 4,3 22,3 22,8 15.5,8 15.5,26 10.5,26 10.5,8 4,8"
letter_r="polygon 24,3 29,3 29,26 24,26 polygon 29.5,13 35.5,13 42.5,26 36.5,26
  fill-rule evenodd path 'M 24,3 L 34,3 C 39,3 42,5.8 42,9.5 C 42,13.2 39,16 34,16 L 24,16 Z
  M 29,8 L 33.5,8 C 35.5,8 36.8,8.6 36.8,9.5 C 36.8,10.4 35.5,11 33.5,11 L 29,11 Z'"
mapfile -t logo < <(layer 52 39 8 \
  "translate 5.5,0 skewX -12 translate 1.2,1.2 fill #00000090 $letter_t $letter_r" \
  "translate 5.5,0 skewX -12 fill white $letter_t fill #ffc820 $letter_r")
# "ToRVI RazI" in a 3 x 5 pixel font, one string of rows a letter.
declare -A glyph=(
  [T]="###.#..#..#..#." [o]="....#.#.##.#.#." [R]="##.#.###.#.##.#" [V]="#.##.##.##.#.#."
  [I]="###.#..#..#.###" [a]="....###.##.#.##" [z]="...###.#.#..###" [' ']=""
)
text="ToRVI RazI"
points=""
x=7
for ((c = 0; c < ${#text}; c++)); do
  g=${glyph[${text:c:1}]}
  if [[ -z $g ]]; then x=$((x + 2)); continue; fi
  for ((p = 0; p < 15; p++)); do
    [[ ${g:p:1} == '#' ]] && points+=" point $((x + p % 3)),$((31 + p / 3))"
  done
  x=$((x + 4))
done
convert -size 52x39 'xc:rgb(179,0,0)' \( "${logo[@]}" -scale 52x39 \) -composite \
  -fill white -draw "$points" -alpha off "$work/logo.png"
rgba "$work/logo.png"
pack bmp24 "$out/logo.bmp" "$work/logo.rgba" 52 39

# ---- IDB_SAVE: a sheet with a red tick, 48 x 48, 32-bit with alpha.

# The button lies on the dark red window: the tick gets a white rim where it
# leaves the sheet.
tick="path 'M 15,28 L 23,37 L 43,12'"
mapfile -t save < <(layer 48 48 8 \
  "fill #fbfbfb stroke #383838 stroke-width 1.2 path 'M 8.5,3.5 L 30,3.5 L 39.5,13 L 39.5,44.5 L 8.5,44.5 Z'
   fill #d4d4d4 path 'M 30,3.5 L 30,13 L 39.5,13 Z'
   stroke #9aa6b8 stroke-width 1.6 line 13,10 26,10 line 13,15 26,15 line 13,20 35,20
   line 13,25 35,25 line 13,30 35,30 line 13,35 35,35 line 13,40 35,40" \
  "fill none stroke-linecap round stroke-linejoin round
   stroke white stroke-width 9.5 $tick stroke #7c0000 stroke-width 7 $tick
   stroke #e41c1c stroke-width 4.6 $tick")
convert "${save[@]}" -scale 48x48 "$work/save.png"
rgba "$work/save.png"
pack bmp32 "$out/save.bmp" "$work/save.rgba" 48 48

# ---- The tray menu's pictures, 16 x 16, 32-bit with alpha.

# arc CX CY R FROM TO: a path along a circle, angles in degrees clockwise from
# the right. ImageMagick's own path arcs ignore the drawing's scale. Open lines
# are drawn with round joins throughout: its mitred ones come out broken.
arc() {
  awk -v cx="$1" -v cy="$2" -v r="$3" -v a="$4" -v b="$5" 'BEGIN {
    printf "path '\''"
    for (i = 0; i <= 24; i++) {
      t = (a + (b - a) * i / 24) * atan2(0, -1) / 180
      printf "%s%.3f,%.3f", i ? " L " : "M ", cx + r * cos(t), cy + r * sin(t)
    }
    printf "'\''"
  }'
}

speaker="fill #7a828e stroke #1e2228 stroke-width 1 stroke-linejoin round
  rectangle 1.5,5.5 4.5,10.5 polygon 4.5,5.5 8.5,2 8.5,14 4.5,10.5"
# menu NAME MVG...
menu() {
  local name=$1
  shift
  local -a art
  mapfile -t art < <(layer 16 16 8 "$@")
  convert "${art[@]}" -scale 16x16 "$work/$name.png"
  rgba "$work/$name.png"
  pack bmp32 "$out/$name.bmp" "$work/$name.rgba" 16 16
}

menu menu_say "$speaker" \
  "fill none stroke #1e2228 stroke-width 1.3 stroke-linecap round stroke-linejoin round
   $(arc 8.5 8 3 -50 50) $(arc 8.5 8 5.5 -55 55)"

menu menu_mute "$speaker" \
  "fill none stroke-linecap round stroke white stroke-width 3.6 line 2,14 14,2
   stroke #d81010 stroke-width 2 line 2,14 14,2"

menu menu_setup \
  "fill #b6742e stroke #5a3410 stroke-width 1 roundrectangle 2.5,1.5 13.5,15.5 1.5,1.5
   fill white stroke none rectangle 4,4 12,14
   fill #d0d4dc stroke #4a505a stroke-width 1 roundrectangle 5.5,0.5 10.5,3.5 1,1" \
  "fill none stroke #14a024 stroke-width 1.8 stroke-linecap round stroke-linejoin round
   path 'M 5.5,9 L 7.5,11.5 L 10.8,5.8'"

menu menu_about \
  "fill #eaf2fc stroke #2f5f9f stroke-width 1 roundrectangle 0.5,2.5 15.5,13.5 1.5,1.5
   fill #3f7fcf stroke none rectangle 1,3 15,5
   fill #b4c8e4 rectangle 2,6.5 7,12
   fill #44546c circle 4.5,8.2 4.5,9.5 ellipse 4.5,12.5 2.4,2.4 180,360
   stroke #5a7898 stroke-width 1 line 8.5,7.5 14,7.5 line 8.5,9.5 14,9.5 line 8.5,11.5 12.5,11.5"

menu menu_exit \
  "fill #d81818 stroke #700000 stroke-width 1 circle 8,8 8,0.8
   fill #ff606070 stroke none ellipse 8,4 4,1.8 0,360" \
  "fill none stroke white stroke-width 1.7 stroke-linecap round stroke-linejoin round
   $(arc 8 8.3 3.9 -55 235) line 8,2.8 8,7.6"
