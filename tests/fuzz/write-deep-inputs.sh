#!/usr/bin/env bash
# Writes the regression inputs too large to keep in the repository into OUTDIR:
#  - start tags whose '>' hides behind a comment, nested 300,000 deep in a host chunk (just under
#    its 4 MiB limit) and 87,000 deep in a slot snapshot (just under 1 MiB), in the binary form;
#  - a preset file of 200,000 plainly nested elements.
# Usage: write-deep-inputs.sh OUTDIR
set -euo pipefail
out="${1:?usage: write-deep-inputs.sh OUTDIR}"
mkdir -p "$out"

# perl-base is part of every Debian system; pack("V") is the 32-bit little-endian length.
perl -e '
    my ($out) = @ARGV;
    sub write_file { my ($name, $bytes) = @_; open (my $f, ">", "$out/$name") or die "$name: $!"; binmode $f; print $f $bytes; close $f; }
    sub binary_form { my ($text) = @_; return "VC2!" . pack ("V", length $text) . $text . "\0"; }
    my $hidden = "<a<!--/>-->>";
    write_file ("F5-state-guard-bypass-300000.bin", binary_form ("<RYXStateV1>" . ($hidden x 300000) . "</RYXStateV1>"));
    write_file ("F5-slot-guard-bypass-90000.bin", binary_form ("<RYXParamsV1>" . ($hidden x 87000) . "</RYXParamsV1>"));
    write_file ("D2-preset-nested-200000.vey", "<RYXParamsV1>" . ("<a>" x 200000));
' "$out"
