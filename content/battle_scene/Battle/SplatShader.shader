// The ground shapes of a skill's aim: the texture in "_MainColor", and for a sector only the
// "_Degree" of it that opens forward, along the texture's up.
@color _MainColor 0 1 0 1
@float _Degree 360
@depth Test
@queue 2900
@pass
@fragment
vec4 Shade() {
    vec2 p = vUv * 2.0 - 1.0;
    if (_Degree < 359.0 && abs(degrees(atan(p.x, p.y))) > _Degree * 0.5) {
        discard;
    }
    return texture(_MainTex, vUv) * Premultiply(vec4(_MainColor.rgb, _MainColor.a * 0.65));
}
