// The battle's full-screen flash: its colour over everything, fading with "_Alpha".
@color _Color 1 1 1 1
@float _Alpha 0
@depth Off
@queue 4000
@pass
@fragment
vec4 Shade() { return Premultiply(vColor * _Color) * _Alpha; }
