# Sums a Wine process's smaps by what holds each mapping. The first file is
# footprint_probe's regions ("start end kind name", hex): the modules' images
# and the committed private and mapped regions as the Windows side sees them;
# the second is /proc/PID/smaps. Prints "part anon_kb private_kb" lines: the
# groups, then "dll:NAME" for each module's image. exe names the program.

function hex(s,   n, i, c) {
  n = 0
  s = tolower(s)
  for (i = 1; i <= length(s); i++) {
    c = index("0123456789abcdef", substr(s, i, 1))
    if (!c) break
    n = n * 16 + c - 1
  }
  return n
}

# The Windows region that holds address a: its index, or 0.
function region_of(a,   i) {
  for (i = 1; i <= regions; i++)
    if (a >= first[i] && a < last[i]) return i
  return 0
}

function sound(name) {
  return name ~ /^(winmm|mmdevapi|msacm32|dsound|midimap|wdmaud|imaadp32|msadp32|msg711|l3codeca|winealsa|winepulse|wineoss)\./ ||
    name ~ /^(libasound|libpulse|libsndfile|libFLAC|libvorbis|libogg|libopus)/
}

function part_of(path, a,   r, name, kind, base) {
  r = region_of(a)
  if (r) {
    kind = kinds[r]
    if (kind == "private") return "windows_private"
    if (kind == "mapped") return "windows_mapped"
    name = tolower(names[r])
    module = name
    if (name == tolower(exe)) return "exe"
    if (name == "comctl32.dll") return "comctl32"
    if (name == "uxtheme.dll") return "uxtheme"
    if (sound(name)) return "sound"
    return "wine_dlls"
  }
  if (path == "" || path ~ /^\[/) return "unix_anonymous"
  base = path
  sub(/.*\//, "", base)
  if (sound(base)) return "sound"
  if (path ~ /\/wine\//) return "wine_unix"
  if (base ~ /\.so/) return "unix_libs"
  return "unix_files"
}

FNR == NR {
  if (NF >= 3) {
    regions++
    first[regions] = hex($1)
    last[regions] = hex($2)
    kinds[regions] = $3
    names[regions] = $4
  }
  next
}

# A mapping's header: "start-end perms offset dev inode [path]".
$1 ~ /^[0-9a-f]+-[0-9a-f]+$/ {
  split($1, span, "-")
  path = NF >= 6 ? $6 : ""
  module = ""
  part = part_of(path, hex(span[1]))
  next
}

$1 == "Anonymous:" {
  anon[part] += $2
  if (module != "") module_anon[module] += $2
}
$1 == "Private_Clean:" || $1 == "Private_Dirty:" {
  private[part] += $2
  if (module != "") module_private[module] += $2
}

END {
  n = split("exe comctl32 uxtheme sound wine_dlls windows_private windows_mapped wine_unix unix_libs unix_files unix_anonymous", order, " ")
  for (i = 1; i <= n; i++) printf "%s %d %d\n", order[i], anon[order[i]], private[order[i]]
  for (m in module_private) printf "dll:%s %d %d\n", m, module_anon[m], module_private[m]
}
